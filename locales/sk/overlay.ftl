# Tovrin launcher — the in-game overlay over CS2.
# Address: formal ("vy")

## The overlay

overlay-title = qorva – overlay
overlay-in-game = CS2 · v hre
overlay-minimized = Hra je minimalizovaná – vráti sa, keď niečo vyberiete
overlay-close = Zavrieť overlay
# Follows the key combination shown as key caps.
overlay-close-hint = na zatvorenie
overlay-greeting = Pripravení, { $name }?
overlay-greeting-anonymous = Pripravení?
overlay-eyebrow = Vaše odbery
overlay-tab-routines = Rutiny
overlay-tab-bootcamps = Sústredenia
overlay-play = Hrať
overlay-by = od { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } cvičenie
        [few] { $count } cvičenia
       *[other] { $count } cvičení
    }
overlay-bootcamp-day = Deň { $day } z { $days }
overlay-bootcamp-today = Dnes
overlay-bootcamp-final = Finále
overlay-empty-routines = Zatiaľ neodoberáte žiadnu rutinu.
overlay-empty-bootcamps = Zatiaľ sa nezúčastňujete žiadneho sústredenia.
overlay-empty-cta = Prehliadať v launcheri
overlay-connect-eyebrow = Spúšťanie
overlay-connect-kind-routine = Rutina
overlay-connect-kind-bootcamp = Sústredenie · dnešná rutina
overlay-step-find = Hľadanie servera
overlay-step-prepare = Príprava playlistu
overlay-step-join = Pripájanie k serveru
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } tick
overlay-connected = Pripojené (maketa)
overlay-back-to-game = Návrat do hry…
overlay-cancel = Zrušiť
overlay-signed-out-title = Prihláste sa v launcheri
overlay-signed-out = Rutiny a sústredenia sa tu objavia, keď sa prihlásite.
overlay-offline-title = Bez pripojenia
overlay-offline = Nemôžeme sa spojiť so servermi qorva. Skontrolujte pripojenie a skúste to znova.
overlay-update-title = Je potrebná aktualizácia
overlay-update = Aktualizujte launcher, aby ste mohli používať overlay.
overlay-not-found-title = Nenašlo sa
overlay-not-found = Táto položka už vo vašich odberoch nie je.
overlay-error-title = Niečo sa pokazilo
overlay-error = Overlay sa nepodarilo načítať. Skúste to znova alebo otvorte launcher.
overlay-open-launcher = Otvoriť launcher
overlay-back = Späť na zoznam
flash-error-overlay-shortcut = Skratku Ctrl+Shift+CapsLock používa iný program alebo ju systém nepodporuje. Overlay v hre nebude fungovať.
