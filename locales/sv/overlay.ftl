# Tovrin launcher — the in-game overlay over CS2.
# Address: informal ("du")

## The overlay

overlay-title = qorva – överlägg
overlay-in-game = CS2 · i spelet
overlay-minimized = Spelet är minimerat – det kommer tillbaka när du har valt
overlay-close = Stäng överlägget
# Follows the key combination shown as key caps.
overlay-close-hint = för att stänga
overlay-greeting = Redo, { $name }?
overlay-greeting-anonymous = Redo?
overlay-eyebrow = Dina prenumerationer
overlay-tab-routines = Rutiner
overlay-tab-bootcamps = Träningsläger
overlay-play = Spela
overlay-by = av { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } övning
       *[other] { $count } övningar
    }
overlay-bootcamp-day = Dag { $day } av { $days }
overlay-bootcamp-today = I dag
overlay-bootcamp-final = Sista dagen
overlay-empty-routines = Du prenumererar inte på någon rutin än.
overlay-empty-bootcamps = Du deltar inte i något träningsläger än.
overlay-empty-cta = Bläddra i launchern
overlay-connect-eyebrow = Startar
overlay-connect-kind-routine = Rutin
overlay-connect-kind-bootcamp = Träningsläger · dagens rutin
overlay-step-find = Letar efter en server
overlay-step-prepare = Förbereder spellistan
overlay-step-join = Ansluter till servern
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } tick
overlay-connected = Ansluten (skiss)
overlay-back-to-game = Tillbaka till spelet…
overlay-cancel = Avbryt
overlay-signed-out-title = Logga in i launchern
overlay-signed-out = Rutiner och träningsläger visas här när du har loggat in.
overlay-offline-title = Ingen anslutning
overlay-offline = Vi når inte qorvas servrar. Kontrollera anslutningen och försök igen.
overlay-update-title = Uppdatering krävs
overlay-update = Uppdatera launchern för att använda överlägget.
overlay-not-found-title = Hittades inte
overlay-not-found = Det här objektet finns inte längre bland dina prenumerationer.
overlay-error-title = Något gick fel
overlay-error = Överlägget kunde inte läsas in. Försök igen eller öppna launchern.
overlay-open-launcher = Öppna launchern
overlay-back = Tillbaka till listan
flash-error-overlay-shortcut = Kortkommandot Ctrl+Skift+Caps Lock används av ett annat program eller stöds inte av systemet. Överlägget i spelet kommer inte att fungera.
