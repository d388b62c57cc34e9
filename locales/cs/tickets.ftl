# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: formal ("vy")

## The list

tickets-title = Požadavky na podporu
tickets-lead = Nahlaste chybu, nápad nebo dotaz a čtěte tu odpovědi týmu.
tickets-new = Nový požadavek
tickets-back = Všechny požadavky
tickets-empty-title = Zatím žádné požadavky
tickets-empty = Zatím nemáte žádné požadavky. Pokud něco nefunguje nebo máte nápad, napište nám.
tickets-unread = Nová odpověď
tickets-fixed-in = Opraveno ve verzi { $version }
tickets-kind-bug = Chyba
tickets-kind-idea = Nápad
tickets-kind-account = Účet
tickets-kind-question = Dotaz
tickets-status-open = Otevřený
tickets-status-in_progress = Řeší se
tickets-status-waiting_for_player = Čeká na vás
tickets-status-resolved = Vyřešený
tickets-status-closed = Uzavřený
tickets-status-unknown = Neznámý stav
tickets-attachment-screenshot = Snímek obrazovky
tickets-attachment-logs = Protokoly launcheru
tickets-attachment-diagnostics = Diagnostika
tickets-author-player = Vy
tickets-author-staff = Tým Velmora

## A new ticket

tickets-new-lead = Popište, co se stalo. Čím víc podrobností uvedete, tím rychleji to vyřešíme.
tickets-kind = Typ
tickets-subject = Předmět
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } z { $max } znaků
    }
tickets-description = Popis
tickets-attach = Co přiložit z tohoto počítače
tickets-attach-logs = Přiložit protokoly launcheru
tickets-attach-logs-hint = Posledních 2{ "\u00A0" }MB. Tokeny, hesla, e-mailové a IP adresy a vaše uživatelské jméno v cestách k souborům jsou odstraněny.
tickets-attach-diagnostics = Přiložit diagnostiku
tickets-attach-diagnostics-hint = Verze launcheru, systém, stav místního serveru a posledních 200 řádků jeho protokolu. Bez cest k souborům.
tickets-preview = Zobrazit, co se odešle
tickets-preview-hint = Přesně tento text se připojí k požadavku. Nic se neodešle, dokud požadavek neodešlete.
tickets-preview-loading = Načítání…
tickets-preview-failed = Náhled se nepodařilo načíst.
tickets-preview-logs = === Protokoly launcheru ===
tickets-preview-diagnostics = === Diagnostika ===
tickets-preview-none = Z tohoto počítače se nic neodešle.
tickets-send = Odeslat požadavek
tickets-sending = Odesílání…
tickets-upload-failed = Přílohy se nepodařilo nahrát. Zkuste to znovu.

## The conversation

tickets-attachments = Přílohy
tickets-answer = Vaše odpověď
tickets-answer-send = Odeslat odpověď
tickets-locked = Tento požadavek je uzavřený déle než 14 dní, proto už na něj nelze odpovědět. Vytvořte nový.
tickets-off-title = Požadavky jsou vypnuté
tickets-off = Požadavky na podporu jsou momentálně vypnuté. Zkuste to později.

## Screenshots

tickets-shots = Snímky obrazovky
tickets-shots-hint = PNG nebo JPEG, nejvýše 3 soubory po 5{ "\u00A0" }MB. Obrázek můžete také vložit.
tickets-shots-add = Přidat snímky obrazovky
tickets-shots-type = Snímek obrazovky musí být soubor PNG nebo JPEG.
tickets-shots-size = Snímek obrazovky může mít nejvýše 5{ "\u00A0" }MB.
tickets-shots-count = Můžete přidat nejvýše 3 snímky obrazovky.
tickets-shots-failed = Snímek obrazovky se nepodařilo nahrát. Zkuste to znovu.
tickets-shots-uploading = Nahrávání…
tickets-shots-kept = Snímek obrazovky už je nahraný
tickets-shots-remove = Odebrat
tickets-report-problem = Nahlásit problém
