# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: formal ("vy")

## Messages after a redirect

flash-signed-out = Boli ste odhlásení.
flash-session-expired = Platnosť relácie vypršala. Prihláste sa znova.
flash-welcome = Vitajte v qorva!
flash-email-sent = Na zadanú adresu sme poslali správu. Adresu potvrdíte kliknutím na odkaz v nej.
flash-error-steam-cancelled = Prihlásenie cez Steam bolo zrušené.
flash-error-steam-expired = Prihlásenie cez Steam trvalo príliš dlho. Skúste to znova.
flash-error-steam-failed = Prihlásenie cez Steam sa nepodarilo. Skúste to znova.
flash-error-steam-unavailable = Prihlásenie cez Steam teraz nie je k dispozícii. Skúste to neskôr.
flash-error-signup-expired = Registrácia trvala príliš dlho. Začnite odznova.
flash-referral-applied = Odporúčací kód bol použitý.

## Sign-up and sign-in

account-steam-button = Prihlásiť sa cez Steam
register-title = Vytvoriť účet
register-lead = Trénujte CS2 na arénach, sadách a lineupoch pripravených pre vašu hru.
register-steam-note = Registrujete sa účtom Steam. Vaše heslo k Steamu nikdy nevidíme.
register-have-account = Už máte účet?
register-login = Prihlásiť sa
login-title = Prihlásenie

## Finishing sign-up with Steam

complete-title = Dokončenie registrácie
complete-lead = Posledný krok: zvoľte, ako vás uvidia ostatní hráči.
complete-steam-id = Steam ID
complete-display-name = Zobrazované meno
complete-display-name-hint = 3 až 32 znakov. Neskôr ho môžete zmeniť.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Súhlasím s
complete-terms-link = podmienkami služby
complete-terms-and = a so
complete-privacy-link = zásadami ochrany osobných údajov
complete-marketing = Chcem dostávať novinky a ponuky e-mailom
complete-submit = Vytvoriť účet

## Creator programme

referral-banner = Pozval vás tvorca. Kód tvorcu vám dáva zľavu.
complete-referral-code = Odporúčací kód (nepovinné)
complete-referral-code-hint = Máte kód od tvorcu? Zadajte ho sem.
account-hero-eyebrow = // tréning CS2
account-hero-title = Trénujte múdrejšie. Hrajte lepšie.
account-hero-lead = Arény, tréningové sady a lineupy granátov na vlastnom serveri, priamo z launchera.
