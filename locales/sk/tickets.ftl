# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: formal ("vy")

## The list

tickets-title = Požiadavky na podporu
tickets-lead = Nahláste chybu, nápad alebo otázku a čítajte tu odpovede tímu.
tickets-new = Nová požiadavka
tickets-back = Všetky požiadavky
tickets-empty-title = Zatiaľ žiadne požiadavky
tickets-empty = Zatiaľ nemáte žiadne požiadavky. Ak niečo nefunguje alebo máte nápad, napíšte nám.
tickets-unread = Nová odpoveď
tickets-fixed-in = Opravené vo verzii { $version }
tickets-kind-bug = Chyba
tickets-kind-idea = Nápad
tickets-kind-account = Účet
tickets-kind-question = Otázka
tickets-status-open = Otvorená
tickets-status-in_progress = Rieši sa
tickets-status-waiting_for_player = Čaká na vás
tickets-status-resolved = Vyriešená
tickets-status-closed = Uzavretá
tickets-status-unknown = Neznámy stav
tickets-attachment-screenshot = Snímka obrazovky
tickets-attachment-logs = Protokoly launchera
tickets-attachment-diagnostics = Diagnostika
tickets-author-player = Vy
tickets-author-staff = Tím Velmora

## A new ticket

tickets-new-lead = Opíšte, čo sa stalo. Čím viac podrobností uvediete, tým rýchlejšie to vyriešime.
tickets-kind = Typ
tickets-subject = Predmet
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } z { $max } znakov
    }
tickets-description = Opis
tickets-attach = Čo priložiť z tohto počítača
tickets-attach-logs = Priložiť protokoly launchera
tickets-attach-logs-hint = Posledné 2{ "\u00A0" }MB. Tokeny, heslá, e-mailové a IP adresy a vaše používateľské meno v cestách k súborom sa odstránia.
tickets-attach-diagnostics = Priložiť diagnostiku
tickets-attach-diagnostics-hint = Verzia launchera, systém, stav miestneho servera a posledných 200 riadkov jeho protokolu. Bez ciest k súborom.
tickets-preview = Zobraziť, čo sa odošle
tickets-preview-hint = Presne tento text sa pripojí k požiadavke. Nič sa neodošle, kým požiadavku neodošlete.
tickets-preview-loading = Načítava sa…
tickets-preview-failed = Náhľad sa nepodarilo načítať.
tickets-preview-logs = === Protokoly launchera ===
tickets-preview-diagnostics = === Diagnostika ===
tickets-preview-none = Z tohto počítača sa nič neodošle.
tickets-send = Odoslať požiadavku
tickets-sending = Odosiela sa…
tickets-upload-failed = Prílohy sa nepodarilo nahrať. Skúste to znova.

## The conversation

tickets-attachments = Prílohy
tickets-answer = Vaša odpoveď
tickets-answer-send = Odoslať odpoveď
tickets-locked = Táto požiadavka je uzavretá dlhšie ako 14 dní, preto na ňu už nemožno odpovedať. Vytvorte novú.
tickets-off-title = Požiadavky sú vypnuté
tickets-off = Požiadavky na podporu sú momentálne vypnuté. Skúste to neskôr.

## Screenshots

tickets-shots = Snímky obrazovky
tickets-shots-hint = PNG alebo JPEG, najviac 3 súbory po 5{ "\u00A0" }MB. Obrázok môžete aj vložiť.
tickets-shots-add = Pridať snímky obrazovky
tickets-shots-type = Snímka obrazovky musí byť súbor PNG alebo JPEG.
tickets-shots-size = Snímka obrazovky môže mať najviac 5{ "\u00A0" }MB.
tickets-shots-count = Môžete pridať najviac 3 snímky obrazovky.
tickets-shots-failed = Snímku obrazovky sa nepodarilo nahrať. Skúste to znova.
tickets-shots-uploading = Nahráva sa…
tickets-shots-kept = Snímka obrazovky už je nahratá
tickets-shots-remove = Odobrať
tickets-report-problem = Nahlásiť problém
