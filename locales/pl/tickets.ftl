# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: informal ("ty")

## The list

tickets-title = Zgłoszenia
tickets-lead = Zgłoś błąd, pomysł lub pytanie i czytaj tutaj odpowiedzi zespołu.
tickets-new = Nowe zgłoszenie
tickets-back = Wszystkie zgłoszenia
tickets-empty-title = Nie masz jeszcze zgłoszeń
tickets-empty = Nie masz jeszcze żadnych zgłoszeń. Jeśli coś nie działa albo masz pomysł, napisz do nas.
tickets-unread = Nowa odpowiedź
tickets-fixed-in = Poprawione w { $version }
tickets-kind-bug = Błąd
tickets-kind-idea = Pomysł
tickets-kind-account = Konto
tickets-kind-question = Pytanie
tickets-status-open = Otwarte
tickets-status-in_progress = W toku
tickets-status-waiting_for_player = Czeka na ciebie
tickets-status-resolved = Rozwiązane
tickets-status-closed = Zamknięte
tickets-status-unknown = Nieznany stan
tickets-attachment-screenshot = Zrzut ekranu
tickets-attachment-logs = Dzienniki launchera
tickets-attachment-diagnostics = Diagnostyka
tickets-author-player = Ty
tickets-author-staff = Zespół Velmora

## A new ticket

tickets-new-lead = Opisz, co się stało. Im więcej szczegółów podasz, tym szybciej to rozwiążemy.
tickets-kind = Rodzaj
tickets-subject = Temat
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } z { $max } znaków
    }
tickets-description = Opis
tickets-attach = Co dołączyć z tego komputera
tickets-attach-logs = Dołącz dzienniki launchera
tickets-attach-logs-hint = Ostatnie 2{ "\u00A0" }MB. Tokeny, hasła, adresy e-mail i IP oraz twoja nazwa użytkownika w ścieżkach plików są usuwane.
tickets-attach-diagnostics = Dołącz diagnostykę
tickets-attach-diagnostics-hint = Wersja launchera, system, stan lokalnego serwera i ostatnie 200 wierszy jego dziennika. Bez ścieżek plików.
tickets-preview = Pokaż, co zostanie wysłane
tickets-preview-hint = Dokładnie ten tekst zostanie dołączony do zgłoszenia. Nic nie zostanie wysłane, dopóki nie wyślesz zgłoszenia.
tickets-preview-loading = Wczytywanie…
tickets-preview-failed = Nie udało się wczytać podglądu.
tickets-preview-logs = === Dzienniki launchera ===
tickets-preview-diagnostics = === Diagnostyka ===
tickets-preview-none = Nic z tego komputera nie zostanie wysłane.
tickets-send = Wyślij zgłoszenie
tickets-sending = Wysyłanie…
tickets-upload-failed = Nie udało się przesłać załączników. Spróbuj ponownie.

## The conversation

tickets-attachments = Załączniki
tickets-answer = Twoja odpowiedź
tickets-answer-send = Wyślij odpowiedź
tickets-locked = To zgłoszenie jest zamknięte od ponad 14 dni, więc nie można już na nie odpowiedzieć. Utwórz nowe.
tickets-off-title = Zgłoszenia są wyłączone
tickets-off = Zgłoszenia są teraz wyłączone. Spróbuj ponownie później.

## Screenshots

tickets-shots = Zrzuty ekranu
tickets-shots-hint = PNG lub JPEG, do 3 plików po 5{ "\u00A0" }MB. Możesz też wkleić obraz.
tickets-shots-add = Dodaj zrzuty ekranu
tickets-shots-type = Zrzut ekranu musi być plikiem PNG lub JPEG.
tickets-shots-size = Zrzut ekranu może mieć najwyżej 5{ "\u00A0" }MB.
tickets-shots-count = Możesz dodać najwyżej 3 zrzuty ekranu.
tickets-shots-failed = Nie udało się przesłać zrzutu ekranu. Spróbuj ponownie.
tickets-shots-uploading = Przesyłanie…
tickets-shots-kept = Zrzut ekranu już przesłany
tickets-shots-remove = Usuń
tickets-report-problem = Zgłoś problem
