# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: formal ("vy")

## Messages after a redirect

flash-signed-out = Byli jste odhlášeni.
flash-session-expired = Platnost relace vypršela. Přihlaste se znovu.
flash-welcome = Vítejte v qorva!
flash-email-sent = Na zadanou adresu jsme poslali zprávu. Adresu potvrdíte kliknutím na odkaz v ní.
flash-error-steam-cancelled = Přihlášení přes Steam bylo zrušeno.
flash-error-steam-expired = Přihlášení přes Steam trvalo příliš dlouho. Zkuste to znovu.
flash-error-steam-failed = Přihlášení přes Steam se nezdařilo. Zkuste to znovu.
flash-error-steam-unavailable = Přihlášení přes Steam teď není k dispozici. Zkuste to později.
flash-error-signup-expired = Registrace trvala příliš dlouho. Začněte znovu.
flash-referral-applied = Doporučovací kód byl použit.

## Sign-up and sign-in

account-steam-button = Přihlásit se přes Steam
register-title = Vytvořit účet
register-lead = Trénujte CS2 na arénách, sadách a lineupech připravených pro vaši hru.
register-steam-note = Registrujete se účtem Steam. Vaše heslo ke Steamu nikdy nevidíme.
register-have-account = Už máte účet?
register-login = Přihlásit se
login-title = Přihlášení

## Finishing sign-up with Steam

complete-title = Dokončení registrace
complete-lead = Poslední krok: zvolte, jak vás uvidí ostatní hráči.
complete-steam-id = Steam ID
complete-display-name = Zobrazované jméno
complete-display-name-hint = 3 až 32 znaků. Později ho můžete změnit.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Souhlasím s
complete-terms-link = podmínkami služby
complete-terms-and = a se
complete-privacy-link = zásadami ochrany osobních údajů
complete-marketing = Chci dostávat novinky a nabídky e-mailem
complete-submit = Vytvořit účet

## Creator programme

referral-banner = Pozval vás tvůrce. Kód tvůrce vám dává slevu.
complete-referral-code = Doporučovací kód (nepovinné)
complete-referral-code-hint = Máte kód od tvůrce? Zadejte ho sem.
account-hero-eyebrow = // trénink CS2
account-hero-title = Trénujte chytřeji. Hrajte lépe.
account-hero-lead = Arény, tréninkové sady a lineupy granátů na vlastním serveru, přímo z launcheru.
