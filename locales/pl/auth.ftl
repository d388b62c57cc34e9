# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: informal ("ty")

## Messages after a redirect

flash-signed-out = Wylogowano.
flash-session-expired = Sesja wygasła. Zaloguj się ponownie.
flash-welcome = Witaj w qorva!
flash-email-sent = Wysłaliśmy wiadomość na podany adres. Kliknij zawarty w niej link, aby potwierdzić adres.
flash-error-steam-cancelled = Logowanie przez Steam zostało anulowane.
flash-error-steam-expired = Logowanie przez Steam trwało zbyt długo. Spróbuj ponownie.
flash-error-steam-failed = Nie udało się zalogować przez Steam. Spróbuj ponownie.
flash-error-steam-unavailable = Logowanie przez Steam jest teraz niedostępne. Spróbuj ponownie później.
flash-error-signup-expired = Rejestracja trwała zbyt długo. Zacznij od nowa.
flash-referral-applied = Kod polecający został zastosowany.

## Sign-up and sign-in

account-steam-button = Zaloguj się przez Steam
register-title = Załóż konto
register-lead = Trenuj CS2 na arenach, zestawach i lineupach dopasowanych do twojej gry.
register-steam-note = Rejestrujesz się kontem Steam. Nigdy nie poznajemy twojego hasła do Steam.
register-have-account = Masz już konto?
register-login = Zaloguj się
login-title = Zaloguj się

## Finishing sign-up with Steam

complete-title = Dokończ rejestrację
complete-lead = Ostatni krok: wybierz, jak będą cię widzieć inni gracze.
complete-steam-id = Steam ID
complete-display-name = Nazwa wyświetlana
complete-display-name-hint = Od 3 do 32 znaków. Możesz ją później zmienić.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Akceptuję
complete-terms-link = regulamin
complete-terms-and = oraz
complete-privacy-link = politykę prywatności
complete-marketing = Chcę otrzymywać e-mailem nowości i oferty
complete-submit = Załóż konto

## Creator programme

referral-banner = Zaprosił cię twórca. Jego kod daje ci zniżkę.
complete-referral-code = Kod polecający (opcjonalnie)
complete-referral-code-hint = Masz kod od twórcy? Wpisz go tutaj.
account-hero-eyebrow = // trening CS2
account-hero-title = Trenuj mądrzej. Graj lepiej.
account-hero-lead = Areny, zestawy treningowe i lineupy granatów na własnym serwerze, prosto z launchera.
