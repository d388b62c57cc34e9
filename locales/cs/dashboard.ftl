# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: formal ("vy")

## Messages after a redirect

flash-creator-connected = Účet byl propojen.
flash-creator-disconnected = Účet byl odpojen.
flash-creator-applied = Žádost byla odeslána. O našem rozhodnutí vám dáme vědět.
flash-tickets-sent = Požadavek byl odeslán. Odpověď uvidíte zde.
flash-tickets-sent-without-files = Požadavek byl odeslán bez souborů: přílohy jsou momentálně vypnuté.
flash-tickets-answered = Odpověď byla odeslána.
flash-lesson-completed = Lekce byla označena jako dokončená.
flash-error-lesson-progress = Pokrok se nepodařilo uložit. Zkuste to znovu.
flash-error-creator-cancelled = Propojení účtu bylo zrušeno.
flash-error-creator-state = Relace propojení vypršela nebo pochází z jiného prohlížeče. Zkuste to znovu.
flash-error-creator-taken = Tento účet je už propojen s jiným hráčem qorva.
flash-error-creator-scope = Neudělili jste přístup potřebný ke čtení statistik kanálu. Zkuste to znovu a povolte všechna oprávnění.
flash-error-creator-platform = Platforma momentálně neodpovídá nebo ještě není k dispozici. Zkuste to později.
flash-faceit-connected = Účet FACEIT byl propojen. První zápasy se objeví během několika minut.
flash-faceit-disconnected = Účet FACEIT byl odpojen. Synchronizované zápasy byly odstraněny.
flash-error-faceit-not-found = Nenašli jsme žádný účet FACEIT propojený s vaším účtem Steam. Ve FACEIT otevřete nastavení propojení, propojte tento účet Steam a zkuste to znovu.
flash-error-faceit-taken = Tento účet FACEIT je už propojen s jiným účtem qorva.
flash-error-faceit-already-linked = Účet FACEIT už máte propojený.
flash-error-faceit-upstream = FACEIT momentálně neodpovídá. Zkuste to za chvíli.
flash-error-faceit-unavailable = Propojení s FACEIT je dočasně nedostupné.
flash-valve-connected = Historie zápasů Valve byla propojena. První zápasy se objeví během několika minut.
flash-valve-disconnected = Historie zápasů Valve byla odpojena. Oba kódy byly smazány z našich serverů.
flash-team-link-created = Nový odkaz je připraven.
flash-team-link-deleted = Odkaz byl vypnut.
flash-team-member-removed = Člen byl odebrán z týmu.
flash-team-left = Opustili jste tým.
flash-team-joined = Připojili jste se k týmu.
flash-team-renamed = Název týmu byl uložen.
flash-team-role-changed = Role byla změněna.
flash-team-handed-over = Tým byl předán.
flash-team-set-copied = Sada byla zkopírována do knihovny týmu.
flash-team-arena-copied = Aréna byla zkopírována do knihovny týmu.
flash-arena-copied-out = Aréna byla zkopírována do vašich arén.

## Player dashboard

dashboard-title = Přehled
dashboard-overview-eyebrow = // přehled
dashboard-overview-heading = Připraveni trénovat?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Profil Steam
dashboard-soon = již brzy

## Player dashboard: sections under construction

section-soon-title = Tato sekce se připravuje
section-soon-lead = Pracujeme na ní. Zastavte se brzy znovu – spuštění oznámíme v oznámeních.
section-soon-back = Zpět na přehled
lead-matchmaking = Rychlé zápasy 5 na 5 proti hráčům podobné úrovně na našich serverech.
lead-coach = Trenér porovná vaše statistiky s průměrem vaší hodnosti a poradí, co trénovat.
lead-matches = Vaše zápasy z tohoto počítače, z historie zápasů Valve a z FACEIT, s 2D záznamem každého kola.
lead-sessions = Deník vašich tréninků: co jste trénovali, jak dlouho a s jakým výsledkem.
lead-community = Sady, arény a lineupy zveřejněné hráči.
lead-arenas = Všechny zveřejněné arény, týmové i komunitní, nejlépe hodnocené jako první.
lead-sets = Oficiální sady arén, které sestavil tým qorva.
lead-lineups = Lineupy granátů pro každou mapu, s hodem zobrazeným na radaru.
lead-my-sets = Sady, které jste vytvořili, a ty, které jste si uložili.
lead-leaderboards = Nejlepší výsledky v tréninkových režimech, týdenní i za celou sezónu.
lead-academy = Kurzy a lekce o mechanice, granátech a týmové hře.
lead-bootcamp = Vícedenní tréninkové programy s plánem na každý den.
lead-guide = Jak launcher funguje, krok za krokem.
lead-support = Odpovědi na časté otázky a způsoby, jak nás kontaktovat.
lead-tickets = Vaše dotazy a hlášení týmu Velmora i s odpověďmi.
lead-connections = Účty propojené s vaším profilem qorva.
lead-privacy = Historie souhlasů, marketingový souhlas a smazání účtu.
lead-team = Pozvěte svůj tým, sdílejte lineupy a trénujte společně.

## Player dashboard: overview

coach-title = Trenér qorva
coach-about = O Trenérovi
coach-sample = Ukázková data
coach-strafe = Protistrafování
coach-spotted = Přesnost po spatření
coach-recoil = Kontrola recoilu
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Váš průměr v této kategorii je
coach-better = lepší o
coach-worse = horší o
coach-tail = než průměr vaší hodnosti.
coach-keep = Chcete-li tento výsledek udržet nebo zlepšit, zahrajte si připravenou sadu cvičení.
coach-practice = Trénovat teď
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Váš průměr
coach-target = Průměr hodnosti
coach-chart = Graf posledních deseti tréninků: váš průměr a průměr vaší hodnosti
dashboard-sets-title = Oficiální sady
dashboard-sets-all = Všechny sady
news-title = Co je nového
news-tag-blog = Z blogu
news-tag-new = Novinka
news-tag-guide = Návod
news-crosshair-art = Zaměřovače profíků
news-crosshair-title = Nejlepší zaměřovače v CS2 [2026]
news-crosshair-lead = Zaměřovače mají všechny možné tvary a velikosti, ale který je nejlepší? Sesbírali jsme zaměřovače profesionálů, ukážeme vám, jak je importovat, a pomůžeme vám vybrat ten svůj.
news-crosshair-action = Číst dál
news-team-art = Trénujte s týmem
news-team-title = Pozvěte přátele do qorva
news-team-lead = Trénujte společně: sdílená knihovna lineupů pro celý tým a vlastní server pro každého hráče.
news-team-action = Pozvat přátele
news-changelog-art = Seznam změn
news-changelog-date = Listopad 2026
news-changelog-title = Seznam změn – listopad 2026
news-changelog-lead = Shrnutí toho, co jsme v posledních týdnech změnili a přidali. Všechny podrobnosti najdete v příspěvku na blogu.
news-changelog-action = Číst
news-lineups-art = Náhled dráhy letu
news-lineups-title = Jak trénovat lineupy granátů
news-lineups-lead = Video krok za krokem: jak najít lineup v knihovně, ověřit dráhu granátu na vlastním serveru a uložit si ho do své sbírky.
news-lineups-action = Přehrát

## Profile

profile-title = Profil
profile-email-title = E-mailová adresa
profile-email-current = Současná adresa
profile-email-none = Žádná e-mailová adresa
profile-email-pending = Čeká na potvrzení
profile-email-new = Nová e-mailová adresa
profile-current-password = Současné heslo
profile-email-submit = Odeslat potvrzovací odkaz

## Creator programme

creator-title = Program pro tvůrce
creator-lead = Tvůrci obsahu o CS2 s dostatečně velkým publikem dostanou vlastní doporučovací kód. Noví hráči, kteří ho použijí, získají odměnu – a vy také.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] předplatitel
        [few] předplatitelé
       *[other] předplatitelů
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] sledující
        [few] sledující
       *[other] sledujících
    }
creator-code-title = Váš doporučovací kód
creator-code = Kód
creator-link = Odkaz ke sdílení
creator-link-hint = Označte a zkopírujte odkaz. Účty vytvořené přes tento odkaz nebo s vaším kódem získají slevu.
creator-referrals-total = Doporučené účty
creator-referrals-30d = Posledních 30 dní
creator-chart-label = Doporučené účty za posledních 30 dní
# Followed by a date.
creator-below-threshold = Vaše kanály jsou pod hranicí od
creator-below-threshold-hint = Po uplynutí ochranné lhůty vám může administrátor odebrat status tvůrce.
creator-platforms-title = Vaše kanály
creator-threshold = Hranice
creator-meets = Splňuje hranici
creator-below = Pod hranicí
creator-reauth = Platforma už nepřijímá náš přístup. Propojte účet znovu, aby byla data aktuální.
# Followed by the date of the last figure.
creator-refreshed = Aktualizováno
creator-reconnect = Propojit znovu
creator-disconnect = Odpojit
creator-not-connected = Nepropojeno.
# Followed by the platform's name.
creator-connect = Propojit
creator-unavailable = Již brzy
creator-application-title = Žádost
# Followed by the proposed code.
creator-pending = Vaše žádost čeká na rozhodnutí. Navržený kód:
creator-approved = Jste v programu pro tvůrce. Děkujeme!
# Followed by the reason.
creator-rejected = Vaše žádost byla zamítnuta. Důvod:
# Followed by the reason.
creator-revoked = Váš status tvůrce byl odebrán. Důvod:
creator-apply-code = Navržený kód
creator-apply-code-hint = 3–20 písmen nebo číslic, např. název vašeho kanálu. Administrátor ho může změnit.
creator-apply-message = Zpráva pro administrátora (nepovinné)
creator-apply-submit = Odeslat žádost
creator-not-eligible = Chcete-li se přihlásit, propojte účet, který splňuje hranici (placení odběratelé na Twitchi nebo Kicku, nebo sledující na TikToku).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] Sleva { $percent }{ "\u00A0" }% na první platbu
        [few] Sleva { $percent }{ "\u00A0" }% na první { $payments } platby
       *[other] Sleva { $percent }{ "\u00A0" }% na prvních { $payments } plateb
    }
creator-referred-discount = Co získají doporučení hráči

## Player dashboard: connected accounts

connections-title = Propojené účty
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Otevřít profil
connections-steam-note = Účet, kterým se přihlašujete. Nelze ho odpojit.
connections-faceit-title = FACEIT
connections-faceit-lead = Propojíme účet FACEIT spojený s vaším účtem Steam
connections-faceit-lead-after = Vaše zápasy a statistiky se objeví na kartě statistik.
connections-faceit-connect = Propojit FACEIT
connections-faceit-soon = Již brzy
connections-faceit-unavailable = Propojení s FACEIT bude brzy k dispozici.
connections-faceit-error = Propojení s FACEIT se nepodařilo ověřit. Za chvíli obnovte stránku.
connections-faceit-level = Úroveň { $level } · { $elo } ELO
connections-faceit-synced = Synchronizováno
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] zápas
        [few] zápasy
       *[other] zápasů
    }
# Followed by a date.
connections-faceit-last = naposledy synchronizováno
connections-faceit-syncing = Probíhá první synchronizace. Zápasy se objeví během několika minut.
connections-faceit-disconnect = Odpojit
connections-faceit-disconnect-note = Synchronizované zápasy budou odstraněny.
connections-faceit-steam-mismatch = Váš účet FACEIT už není spojen s vaším účtem Steam. Odpojte ho a propojte znovu.
connections-faceit-not-found = Tento účet už ve FACEIT nenacházíme. Odpojte ho a propojte znovu.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Historie zápasů Valve
connections-valve-pill-none = Nepropojeno
connections-valve-pill-syncing = První kontrola
connections-valve-pill-active = Aktivní
connections-valve-pill-attention = Vyžaduje pozornost
connections-valve-lead = Launcher sám najde vaše zápasy Premier, soutěžní a Wingman. Jednou zadáte dva kódy ze Steamu. Heslo ke Steamu po vás nikdy nechceme.
connections-valve-auth-code = Ověřovací kód hry
connections-valve-share-code = Kód pro sdílení vašeho posledního zápasu
connections-valve-help = Kde je najdu? (otevře nápovědu Steamu)
connections-valve-connect = Propojit
connections-valve-unavailable = Propojení historie zápasů Valve bude brzy k dispozici.
connections-valve-error = Propojení historie zápasů Valve se nepodařilo ověřit. Za chvíli obnovte stránku.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] nalezený zápas
        [few] nalezené zápasy
       *[other] nalezených zápasů
    }
connections-valve-syncing = Probíhá první kontrola. Zápasy se objeví během několika minut.
connections-valve-checked-now = Zkontrolováno právě teď
connections-valve-checked-minutes =
    { $count ->
        [one] Zkontrolováno před { $count } minutou
        [few] Zkontrolováno před { $count } minutami
       *[other] Zkontrolováno před { $count } minutami
    }
connections-valve-checked-hours =
    { $count ->
        [one] Zkontrolováno před { $count } hodinou
        [few] Zkontrolováno před { $count } hodinami
       *[other] Zkontrolováno před { $count } hodinami
    }
connections-valve-checked-date = Naposledy zkontrolováno { $date }
connections-valve-disconnect = Odpojit
connections-valve-disconnect-note = Oba kódy budou smazány z našich serverů. Zápasy, které už jsou na tomto počítači, zůstanou.
connections-valve-code-rejected = Steam ověřovací kód odmítl. Vygenerujte nový a propojte znovu.
connections-valve-share-code-expired = Kód pro sdílení, který máme, je starší než měsíc a Steam ho už nepřijímá. Zadejte kód svého nejnovějšího zápasu.
connections-valve-kept =
    { $count ->
        [one] { $count } dosud nalezený zápas zůstává ve vašem seznamu. Nové se znovu objeví, jakmile propojení začne fungovat.
        [few] { $count } dosud nalezené zápasy zůstávají ve vašem seznamu. Nové se znovu objeví, jakmile propojení začne fungovat.
       *[other] { $count } dosud nalezených zápasů zůstává ve vašem seznamu. Nové se znovu objeví, jakmile propojení začne fungovat.
    }

## Player dashboard: team

team-title = Tým
team-invite-link-label = Odkaz s pozvánkou
team-member-remove = Odebrat z týmu
team-leave-link = Opustit tým
team-link-generate-new = Nový odkaz
team-link-disable = Vypnout odkaz
team-link-create = Vytvořit odkaz
team-full-note = Žádná volná místa – přes tento odkaz se už nikdo nový nepřipojí
team-no-team-title = Zatím nemáte tým
team-no-team-lead = Trénujte s přáteli a sdílejte společnou knihovnu lineupů. Požádejte vlastníka svého týmu o odkaz s pozvánkou.
team-confirm-remove-title = Odebrat člena týmu
team-confirm-remove-prompt = Opravdu chcete odebrat hráče { $name } z týmu?
team-confirm-remove-submit = Odebrat člena
team-confirm-leave-title = Opustit tým
team-confirm-leave-prompt = Opravdu chcete opustit tým { $team }? Ztratíte přístup k jeho knihovně. To, co jste do ní přidali, v týmu zůstane.
team-confirm-leave-submit = Opustit tým
team-confirm-cancel = Zrušit
team-unnamed = Tým hráče { $owner }
team-active-badge = Aktivní
team-paused-badge = Pozastavený
team-state-paused = Tento tým je pozastavený. Jeho knihovnu lze procházet, ale nic nového nepřidáte, dokud nebude znovu aktivní.
team-stat-seats = Místa
team-stat-roster = Soupiska
team-stat-arenas = Arény
team-stat-sets = Sady
team-tab-members = Členové
team-tab-sets = Sady
team-tab-arenas = Arény
team-tab-lineups = Lineupy granátů
team-choose = Tým
team-choose-submit = Zobrazit
team-library-empty = Knihovna týmu je prázdná. Zkopírujte do ní některou ze svých sad nebo arén, nebo zde vytvořte novou sadu.
team-set-new = Nová sada
team-seats-label = Obsazeno { $taken } z { $total } míst
team-name-label = Název týmu
team-name-hint = 2 až 32 znaků. Prázdným polem název odstraníte; tým se pak bude jmenovat „{ $fallback }“.
team-name-save = Uložit název
team-role-player = Hráč
team-role-coach = Trenér
team-col-player = Hráč
team-col-role = Role v týmu
team-col-since = V týmu od
team-col-actions = Akce
team-free-seat = Volné místo
team-member-owner-badge = Vlastník
team-member-you = Vy
team-member-menu = Akce: { $name }
team-member-role-link = Změnit roli
team-member-hand-over = Předat tým
team-seat-title = Vaše místo
team-link-hint = Kdo otevře tento odkaz, připojí se k týmu, dokud je volné místo. Nový odkaz vypne ten starý.
team-link-copy = Zkopírovat odkaz
team-role-label = Role v týmu
team-role-title = Role hráče { $name }
team-role-player-hint = Mění a maže to, co sám přidal do knihovny týmu.
team-role-coach-hint = Realizační tým, včetně analytika či manažera. Mění a maže cokoli v knihovně týmu.
team-role-hint = Každý člen zabírá jedno místo bez ohledu na roli.
team-role-save = Uložit roli
team-confirm-hand-over-title = Předat tým
team-confirm-hand-over-prompt = Opravdu chcete předat tým { $team } hráči { $name }? Bude spravovat soupisku, název a odkaz s pozvánkou. Vy v týmu zůstanete.
team-confirm-hand-over-submit = Předat

## Join team

team-join-title = Připojit se k týmu
team-join-owner-label = Vlastník
team-join-seats-label = Volná místa
team-join-submit = Připojit se
team-join-own = Toto je váš tým
team-join-already-member = Už jste členem tohoto týmu
team-join-full = Tým je plný
team-join-inactive = Odkaz je neaktivní – požádejte vlastníka o nový
team-join-goto-team = Přejít na tým
team-join-team-label = Tým
team-join-notice-title = Než se připojíte
team-join-notice-members = Členové týmu uvidí vaše jméno, obrázek ze Steamu, roli a den, kdy jste se připojili.
team-join-notice-library = To, co přidáte do knihovny týmu, v týmu zůstane.
team-join-notice-leaving = Když tým opustíte nebo vás vlastník odebere, ztratíte přístup k jeho knihovně.
team-join-update-needed = Tento tým vyžaduje novější launcher. Aktualizujte launcher a otevřete odkaz znovu.
