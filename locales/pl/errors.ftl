# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: informal ("ty")

## Status pages

# Followed by the request's id.
status-request-id = Identyfikator żądania:
status-home = Wróć na stronę główną
status-not-found-title = Nie znaleziono strony
status-not-found = Strona, której szukasz, nie istnieje albo została przeniesiona.
status-csrf-title = Formularz wygasł
status-csrf = Strona była otwarta zbyt długo albo pochodzi z innego miejsca. Wróć, odśwież stronę i spróbuj ponownie.
status-unavailable-title = Usługa niedostępna
status-unavailable = Nie możemy teraz obsłużyć twojego żądania. Spróbuj ponownie za chwilę.
status-internal-title = Coś poszło nie tak
status-internal = Po naszej stronie wystąpił nieoczekiwany błąd. Spróbuj ponownie za chwilę.

## API errors

error-unknown = Coś poszło nie tak. Spróbuj ponownie.
error-internal = Po naszej stronie wystąpił nieoczekiwany błąd. Spróbuj ponownie za chwilę.
error-rate_limited = Zbyt wiele prób. Spróbuj ponownie za chwilę.
error-rate_limited-retry =
    { $seconds ->
        [one] Zbyt wiele prób. Spróbuj ponownie za { $seconds } sekundę.
        [few] Zbyt wiele prób. Spróbuj ponownie za { $seconds } sekundy.
        [many] Zbyt wiele prób. Spróbuj ponownie za { $seconds } sekund.
       *[other] Zbyt wiele prób. Spróbuj ponownie za { $seconds } sekundy.
    }
error-client-unknown_key = Usługa nie rozpoznaje tego launchera. Zaktualizuj launcher.
error-auth-unauthenticated = Zaloguj się, aby kontynuować.
error-auth-banned = To konto zostało zablokowane.
error-auth-handoff_invalid = Link logowania jest nieprawidłowy albo wygasł. Zaloguj się ponownie.
error-client-upgrade_required = Ta wersja launchera nie jest już obsługiwana. Zaktualizuj launcher.
error-steam-invalid_assertion = Steam nie potwierdził logowania. Spróbuj ponownie.
error-steam-replayed = To logowanie przez Steam zostało już użyte. Zaloguj się ponownie.
error-steam-unavailable = Steam teraz nie odpowiada. Spróbuj ponownie później.
error-steam-ticket_expired = Logowanie przez Steam wygasło. Zaloguj się ponownie.
error-steam-already_linked = To konto Steam jest już powiązane z innym kontem.
error-token-invalid = Link jest nieprawidłowy.
error-token-expired = Link wygasł. Poproś o nowy.
error-user-email_taken = Ten adres jest już przypisany do innego konta.
error-page-not_found = Ta strona nie istnieje.
error-validation-failed = Popraw zaznaczone pola.
error-display_name-length = Nazwa wyświetlana ma od 3 do 32 znaków.
error-display_name-invalid = Nazwa wyświetlana zawiera niedozwolone znaki.
error-accept_terms-required = Aby kontynuować, zaakceptuj regulamin.
error-email-invalid = Podaj prawidłowy adres e-mail.
error-email-unchanged = To już jest twój obecny adres.
error-current_password-invalid = Obecne hasło jest nieprawidłowe.
error-body-invalid = Nie udało się odczytać formularza. Odśwież stronę i spróbuj ponownie.
error-locale-unavailable = Ten język jest niedostępny.

## Creator programme

error-code-invalid = Kod może mieć od 3 do 20 liter (A–Z, bez polskich znaków) lub cyfr.
error-code-reserved = Tego kodu nie można użyć. Wybierz inny.
error-code-taken = Ten kod jest już zajęty. Wybierz inny.
error-message-length = Wiadomość może mieć najwyżej 500 znaków.
error-creator-threshold_not_met = Żaden z połączonych kanałów nie spełnia progu.
error-creator-already_applied = Zgłoszenie zostało już wysłane albo jesteś już w programie.
error-referral-code_not_found = Nie ma takiego kodu polecającego.
error-creator-scope_missing = Nie udzielono dostępu potrzebnego do odczytu statystyk kanału.

## Content

error-lesson-not_found = Ta lekcja nie istnieje lub nie jest już dostępna.
error-course-not_found = Ten kurs nie istnieje lub nie jest już dostępny.
error-progress-empty = Nie ma jeszcze postępu do zapisania.

## The training catalogue

error-set-not_found = Ten zestaw nie istnieje lub nie jest już dostępny.
error-arena-not_found = Ta arena nie istnieje lub nie jest już dostępna.
error-set-not_owner = Ten zestaw nie należy do ciebie.
error-set-invalid = Zestaw zawiera nieprawidłowe dane. Popraw je i spróbuj ponownie.
error-set-own = To twój własny zestaw. Jest w Moich zestawach bez zapisywania.
error-set-unknown_arenas = Zestaw zawiera areny, których nie może pokazywać. Opublikuj je albo usuń je z zestawu.
error-arena-revision_moved_on = Ta arena zmieniła się w międzyczasie. Odśwież stronę i spróbuj ponownie.
error-set-changes_required = Moderatorzy wycofali publikację tego zestawu. Zmień go, zanim opublikujesz go ponownie.
error-arena-not_owner = To nie jest twoja arena.
error-arena-format_mismatch = Tej areny nie można skopiować: jest zapisana w starym formacie, który służy tylko do odczytu.
error-set-too_many_arenas = Ten zestaw ma za dużo aren jak na bibliotekę drużyny. Usuń niektóre i spróbuj ponownie.
error-arena-in_team_library = Ta arena jest już w bibliotece drużyny.
error-set-in_team_library = Ten zestaw jest już w bibliotece drużyny.
error-report-own = Nie możesz zgłosić własnej treści.
error-report-invalid = Zgłoszenie jest nieprawidłowe. Wybierz powód i spróbuj ponownie.
error-vote-own = Nie możesz głosować na własną arenę ani własny zestaw.
error-vote-not_played = Najpierw zagraj: głosować mogą tylko gracze, którzy mają za sobą podejście.
error-vote-invalid = Nie udało się odczytać głosu. Spróbuj ponownie.

## Valve match history and FACEIT

error-valve-auth_code_format = Kod uwierzytelniający wygląda tak: XXXX-XXXXX-XXXX — wielkie litery i cyfry.
error-valve-share_code_format = Kod udostępniania wygląda tak: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Skopiuj go w całości.
error-valve-code_rejected = Steam nie przyjął tego kodu. Sprawdź go albo wygeneruj nowy.
error-valve-share_code_expired = Steam nie przyjął tego kodu udostępniania. Podaj kod swojego najnowszego meczu, nie starszy niż miesiąc.
error-valve-upstream_failed = Steam teraz nie odpowiada. Spróbuj ponownie za chwilę.
error-valve-unavailable = Łączenie historii meczów Valve jest teraz niedostępne.
error-faceit-account_not_found = Nie znaleźliśmy konta FACEIT powiązanego z twoim kontem Steam.
error-faceit-account_taken = To konto FACEIT jest już połączone z innym kontem qorva.
error-faceit-already_linked = Masz już połączone konto FACEIT.

## Support tickets and teams

error-support-disabled = Zgłoszenia są teraz wyłączone.
error-support-ticket_not_found = Nie znaleźliśmy tego zgłoszenia.
error-support-ticket_locked = To zgłoszenie jest zamknięte od ponad 14 dni. Utwórz nowe.
error-support-too_many_open = Masz już trzy otwarte zgłoszenia. Poczekaj na odpowiedź lub na zamknięcie któregoś z nich, zanim wyślesz kolejne.
error-support-attachment_too_large = Ten plik jest za duży.
error-support-attachment_type = Ten typ pliku nie jest obsługiwany. Dołącz obraz PNG lub JPEG.
error-support-attachment_invalid = Nie udało się użyć jednego z załączników. Wyślij zgłoszenie ponownie.
error-support-attachments_disabled = Załączniki są teraz wyłączone. Nadal możesz wysłać zgłoszenie bez plików.
error-title-empty = Wpisz temat zgłoszenia.
error-title-length = Temat może mieć najwyżej 120 znaków.
error-title-line = Temat musi mieścić się w jednym wierszu.
error-body-empty = Napisz, czego dotyczy zgłoszenie.
error-body-length = Tekst może mieć najwyżej 5000 znaków.
error-context-launcher_version = Nie udało się odczytać wersji launchera. Zaktualizuj launcher i spróbuj ponownie.
error-team-not_found = Nie ma takiej drużyny albo nie należysz do niej.
error-team-not_owner = Może to zrobić tylko właściciel drużyny.
error-team-member_not_found = Tego gracza nie ma już w drużynie.
error-team-cannot_remove_owner = Właściciel nie może opuścić drużyny. Najpierw przekaż ją innemu członkowi.
error-team-already_owner = Ten gracz jest już właścicielem drużyny.
error-team-owner_has_team = Ten gracz jest już właścicielem innej drużyny, więc nie może przejąć tej.
error-team-invite_invalid = Ten link z zaproszeniem jest nieprawidłowy lub nieaktywny.
error-team-full = Drużyna jest pełna.
error-team-already_member = Jesteś już członkiem tej drużyny.
error-name-invalid = Nazwa drużyny ma od 2 do 32 znaków.
error-role-invalid = Wybierz rolę: gracz lub trener.
error-notice_version-invalid = Informacja dla nowych członków uległa zmianie. Otwórz link ponownie.
