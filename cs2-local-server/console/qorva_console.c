/* qorva-console.exe: starts the Windows dedicated server on a hidden
 * desktop with this program's standard handles, keeps the server's console
 * window hidden, and ends with the server's exit code. Run inside a
 * CrossOver bottle, so that no console window shows on the user's screen. */
#include <windows.h>

#define BUFFER_UNITS 32767

/* Writes the text and the decimal code as one line with a single WriteFile. The text is cut at 120
   characters and a DWORD has at most 10 digits, so with the newline it fits the 160 of `line`.
   Without a usable error handle it does nothing. */
static void report(const char* text, DWORD code) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  char line[160];
  char digits[16];
  int n = 0, d = 0;
  DWORD written;
  if (err == NULL || err == INVALID_HANDLE_VALUE) return;
  while (text[n] && n < 120) {
    line[n] = text[n];
    n++;
  }
  /* Digits come out lowest first, so they are stored and then read backwards: 87 is stored as '7',
     '8' and written as "87". The do loop still gives one digit for code 0. */
  do {
    digits[d++] = (char)('0' + code % 10);
    code /= 10;
  } while (code && d < 15);
  while (d) line[n++] = digits[--d];
  line[n++] = '\n';
  WriteFile(err, line, (DWORD)n, &written, NULL);
}

static WCHAR buffer[BUFFER_UNITS];

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR args, int show) {
  LPWSTR line = GetCommandLineW();
  HDESK desktop = NULL;
  STARTUPINFOW si;
  PROCESS_INFORMATION pi;
  DWORD length = 0, code = 1, pass;
  DWORD std_ids[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  int i;
  (void)instance;
  (void)previous;
  (void)args;
  (void)show;

  /* Skip this program's own name, then the blanks after it. */
  if (*line == L'"') {
    line++;
    while (*line && *line != L'"') line++;
    if (*line == L'"') line++;
  } else {
    while (*line && *line != L' ' && *line != L'\t') line++;
  }
  while (*line == L' ' || *line == L'\t') line++;
  while (line[length]) length++;
  /* The length leaves out the terminating zero, so the longest accepted line is 32766 units and
     the zero fills the last place. */
  if (length >= BUFFER_UNITS) {
    report("qorva-console: CreateProcessW failed: ", ERROR_INVALID_PARAMETER);
    return 1;
  }
  /* `<=` copies the terminating zero too. CreateProcessW may write into its command line, so it
     gets this writable copy. */
  for (i = 0; i <= (int)length; i++) buffer[i] = line[i];

  GetDesktopWindow();
  desktop = CreateDesktopW(L"qorva", NULL, NULL, 0, GENERIC_ALL, NULL);
  if (desktop == NULL) report("qorva-console: CreateDesktopW failed: ", GetLastError());

  if (desktop != NULL) {
    WCHAR shell[] = L"C:\\windows\\explorer.exe /desktop=qorva,640x480,null";
    STARTUPINFOW esi;
    PROCESS_INFORMATION epi;
    ZeroMemory(&esi, sizeof esi);
    esi.cb = sizeof esi;
    if (CreateProcessW(NULL, shell, NULL, NULL, FALSE, 0, NULL, NULL, &esi, &epi)) {
      WaitForInputIdle(epi.hProcess, 5000);
      CloseHandle(epi.hThread);
      CloseHandle(epi.hProcess);
    } else {
      /* Without an explorer the desktop is given up, and the server starts on the default one. */
      report("qorva-console: the explorer of the desktop failed: ", GetLastError());
      CloseDesktop(desktop);
      desktop = NULL;
    }
  }

  /* The server can use these handles only if they are inheritable and CreateProcessW is told to
     inherit, as it is below. */
  for (i = 0; i < 3; i++) {
    HANDLE h = GetStdHandle(std_ids[i]);
    if (h != NULL && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }

  ZeroMemory(&si, sizeof si);
  ZeroMemory(&pi, sizeof pi);
  si.cb = sizeof si;
  si.lpDesktop = desktop != NULL ? L"qorva" : NULL;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.wShowWindow = 0;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  if (!CreateProcessW(NULL, buffer, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
    report("qorva-console: CreateProcessW failed: ", GetLastError());
    return 1;
  }
  if (desktop != NULL) SetThreadDesktop(desktop);

  /* Polls every 20 ms for the first 500 passes, about 10 seconds, then four times a second. */
  for (pass = 0;; pass++) {
    DWORD wait = pass < 500 ? 20 : 250;
    DWORD r = WaitForSingleObject(pi.hProcess, wait);
    if (r == WAIT_OBJECT_0) break;
    /* A failed wait returns at once; the sleep keeps the loop from spinning. */
    if (r == WAIT_FAILED) Sleep(wait);
    if (AttachConsole(pi.dwProcessId)) {
      HWND window = GetConsoleWindow();
      if (window != NULL && IsWindowVisible(window)) ShowWindow(window, 0);
      /* A process can be attached to only one console, so without this the next pass could not
         attach. */
      FreeConsole();
    }
  }
  if (!GetExitCodeProcess(pi.hProcess, &code)) code = 1;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return (int)code;
}
