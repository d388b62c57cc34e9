# Tovrin launcher — the in-game overlay over CS2.
# Address: formal ("vy")

## The overlay

overlay-title = qorva – overlay
overlay-in-game = CS2 · ve hře
overlay-minimized = Hra je minimalizovaná – vrátí se, jakmile něco vyberete
overlay-close = Zavřít overlay
# Follows the key combination shown as key caps.
overlay-close-hint = pro zavření
overlay-greeting = Připraveni, { $name }?
overlay-greeting-anonymous = Připraveni?
overlay-eyebrow = Vaše odběry
overlay-tab-routines = Rutiny
overlay-tab-bootcamps = Soustředění
overlay-play = Hrát
overlay-by = od { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } cvičení
        [few] { $count } cvičení
       *[other] { $count } cvičení
    }
overlay-bootcamp-day = Den { $day } z { $days }
overlay-bootcamp-today = Dnes
overlay-bootcamp-final = Finále
overlay-empty-routines = Zatím neodebíráte žádnou rutinu.
overlay-empty-bootcamps = Zatím se neúčastníte žádného soustředění.
overlay-empty-cta = Procházet v launcheru
overlay-connect-eyebrow = Spouštění
overlay-connect-kind-routine = Rutina
overlay-connect-kind-bootcamp = Soustředění · dnešní rutina
overlay-step-find = Hledání serveru
overlay-step-prepare = Příprava playlistu
overlay-step-join = Připojování k serveru
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } tick
overlay-connected = Připojeno (maketa)
overlay-back-to-game = Návrat do hry…
overlay-cancel = Zrušit
overlay-signed-out-title = Přihlaste se v launcheru
overlay-signed-out = Rutiny a soustředění se tu objeví, jakmile se přihlásíte.
overlay-offline-title = Bez připojení
overlay-offline = Nemůžeme se spojit se servery qorva. Zkontrolujte připojení a zkuste to znovu.
overlay-update-title = Je nutná aktualizace
overlay-update = Aktualizujte launcher, abyste mohli používat overlay.
overlay-not-found-title = Nenalezeno
overlay-not-found = Tato položka už ve vašich odběrech není.
overlay-error-title = Něco se pokazilo
overlay-error = Overlay se nepodařilo načíst. Zkuste to znovu nebo otevřete launcher.
overlay-open-launcher = Otevřít launcher
overlay-back = Zpět na seznam
flash-error-overlay-shortcut = Zkratku Ctrl+Shift+CapsLock používá jiný program nebo ji systém nepodporuje. Overlay ve hře nebude fungovat.
