# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: formal ("vy")

## Messages after a redirect

flash-creator-connected = Účet bol prepojený.
flash-creator-disconnected = Účet bol odpojený.
flash-creator-applied = Žiadosť bola odoslaná. O našom rozhodnutí vám dáme vedieť.
flash-tickets-sent = Požiadavka bola odoslaná. Odpoveď uvidíte tu.
flash-tickets-sent-without-files = Požiadavka bola odoslaná bez súborov: prílohy sú momentálne vypnuté.
flash-tickets-answered = Odpoveď bola odoslaná.
flash-lesson-completed = Lekcia bola označená ako dokončená.
flash-error-lesson-progress = Pokrok sa nepodarilo uložiť. Skúste to znova.
flash-error-creator-cancelled = Prepojenie účtu bolo zrušené.
flash-error-creator-state = Relácia prepojenia vypršala alebo pochádza z iného prehliadača. Skúste to znova.
flash-error-creator-taken = Tento účet je už prepojený s iným hráčom qorva.
flash-error-creator-scope = Neudelili ste prístup potrebný na čítanie štatistík kanála. Skúste to znova a povoľte všetky oprávnenia.
flash-error-creator-platform = Platforma momentálne neodpovedá alebo ešte nie je k dispozícii. Skúste to neskôr.
flash-faceit-connected = Účet FACEIT bol prepojený. Prvé zápasy sa objavia o niekoľko minút.
flash-faceit-disconnected = Účet FACEIT bol odpojený. Synchronizované zápasy boli odstránené.
flash-error-faceit-not-found = Nenašli sme žiadny účet FACEIT prepojený s vaším účtom Steam. Vo FACEIT otvorte nastavenia prepojení, prepojte tento účet Steam a skúste to znova.
flash-error-faceit-taken = Tento účet FACEIT je už prepojený s iným účtom qorva.
flash-error-faceit-already-linked = Účet FACEIT už máte prepojený.
flash-error-faceit-upstream = FACEIT momentálne neodpovedá. Skúste to o chvíľu.
flash-error-faceit-unavailable = Prepojenie s FACEIT je dočasne nedostupné.
flash-valve-connected = História zápasov Valve bola prepojená. Prvé zápasy sa objavia o niekoľko minút.
flash-valve-disconnected = História zápasov Valve bola odpojená. Oba kódy boli vymazané z našich serverov.
flash-team-link-created = Nový odkaz je pripravený.
flash-team-link-deleted = Odkaz bol vypnutý.
flash-team-member-removed = Člen bol odobratý z tímu.
flash-team-left = Opustili ste tím.
flash-team-joined = Pripojili ste sa k tímu.
flash-team-renamed = Názov tímu bol uložený.
flash-team-role-changed = Rola bola zmenená.
flash-team-handed-over = Tím bol odovzdaný.
flash-team-set-copied = Sada bola skopírovaná do knižnice tímu.
flash-team-arena-copied = Aréna bola skopírovaná do knižnice tímu.
flash-arena-copied-out = Aréna bola skopírovaná do vašich arén.

## Player dashboard

dashboard-title = Prehľad
dashboard-overview-eyebrow = // prehľad
dashboard-overview-heading = Pripravení trénovať?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Profil Steam
dashboard-soon = už čoskoro

## Player dashboard: sections under construction

section-soon-title = Táto sekcia sa pripravuje
section-soon-lead = Pracujeme na nej. Zastavte sa čoskoro znova – spustenie oznámime v upozorneniach.
section-soon-back = Späť na prehľad
lead-matchmaking = Rýchle zápasy 5 na 5 proti hráčom podobnej úrovne na našich serveroch.
lead-coach = Tréner porovná vaše štatistiky s priemerom vašej hodnosti a poradí, čo trénovať.
lead-matches = Vaše zápasy z tohto počítača, z histórie zápasov Valve a z FACEIT, s 2D záznamom každého kola.
lead-sessions = Denník vašich tréningov: čo ste trénovali, ako dlho a s akým výsledkom.
lead-community = Sady, arény a lineupy zverejnené hráčmi.
lead-arenas = Všetky zverejnené arény, tímové aj komunitné, najlepšie hodnotené ako prvé.
lead-sets = Oficiálne sady arén, ktoré zostavil tím qorva.
lead-lineups = Lineupy granátov pre každú mapu s hodom zobrazeným na radare.
lead-my-sets = Sady, ktoré ste vytvorili, a tie, ktoré ste si uložili.
lead-leaderboards = Najlepšie výsledky v tréningových režimoch, týždenné aj za celú sezónu.
lead-academy = Kurzy a lekcie o mechanike, granátoch a tímovej hre.
lead-bootcamp = Viacdňové tréningové programy s plánom na každý deň.
lead-guide = Ako launcher funguje, krok za krokom.
lead-support = Odpovede na časté otázky a spôsoby, ako nás kontaktovať.
lead-tickets = Vaše otázky a hlásenia tímu Velmora aj s odpoveďami.
lead-connections = Účty prepojené s vaším profilom qorva.
lead-privacy = História súhlasov, marketingový súhlas a vymazanie účtu.
lead-team = Pozvite svoj tím, zdieľajte lineupy a trénujte spoločne.

## Player dashboard: overview

coach-title = Tréner qorva
coach-about = O Trénerovi
coach-sample = Ukážkové údaje
coach-strafe = Protistrafovanie
coach-spotted = Presnosť po spozorovaní
coach-recoil = Kontrola recoilu
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Váš priemer v tejto kategórii je
coach-better = lepší o
coach-worse = horší o
coach-tail = ako priemer vašej hodnosti.
coach-keep = Ak chcete tento výsledok udržať alebo zlepšiť, zahrajte si pripravenú sadu cvičení.
coach-practice = Trénovať teraz
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Váš priemer
coach-target = Priemer hodnosti
coach-chart = Graf posledných desiatich tréningov: váš priemer a priemer vašej hodnosti
dashboard-sets-title = Oficiálne sady
dashboard-sets-all = Všetky sady
news-title = Čo je nové
news-tag-blog = Z blogu
news-tag-new = Novinka
news-tag-guide = Návod
news-crosshair-art = Zameriavače profíkov
news-crosshair-title = Najlepšie zameriavače v CS2 [2026]
news-crosshair-lead = Zameriavače majú všetky možné tvary a veľkosti, ale ktorý je najlepší? Zozbierali sme zameriavače profesionálov, ukážeme vám, ako ich importovať, a pomôžeme vám vybrať ten svoj.
news-crosshair-action = Čítať ďalej
news-team-art = Trénujte s tímom
news-team-title = Pozvite priateľov do qorva
news-team-lead = Trénujte spoločne: zdieľaná knižnica lineupov pre celý tím a vlastný server pre každého hráča.
news-team-action = Pozvať priateľov
news-changelog-art = Zoznam zmien
news-changelog-date = November 2026
news-changelog-title = Zoznam zmien – november 2026
news-changelog-lead = Zhrnutie toho, čo sme v posledných týždňoch zmenili a pridali. Všetky podrobnosti nájdete v príspevku na blogu.
news-changelog-action = Čítať
news-lineups-art = Ukážka dráhy letu
news-lineups-title = Ako trénovať lineupy granátov
news-lineups-lead = Video krok za krokom: ako nájsť lineup v knižnici, overiť dráhu granátu na vlastnom serveri a uložiť si ho do svojej zbierky.
news-lineups-action = Prehrať

## Profile

profile-title = Profil
profile-email-title = E-mailová adresa
profile-email-current = Súčasná adresa
profile-email-none = Žiadna e-mailová adresa
profile-email-pending = Čaká na potvrdenie
profile-email-new = Nová e-mailová adresa
profile-current-password = Súčasné heslo
profile-email-submit = Odoslať potvrdzovací odkaz

## Creator programme

creator-title = Program pre tvorcov
creator-lead = Tvorcovia obsahu o CS2 s dostatočne veľkým publikom dostanú vlastný odporúčací kód. Noví hráči, ktorí ho použijú, získajú odmenu – a vy tiež.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] predplatiteľ
        [few] predplatitelia
       *[other] predplatiteľov
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] sledujúci
        [few] sledujúci
       *[other] sledujúcich
    }
creator-code-title = Váš odporúčací kód
creator-code = Kód
creator-link = Odkaz na zdieľanie
creator-link-hint = Označte a skopírujte odkaz. Účty vytvorené cez tento odkaz alebo s vaším kódom získajú zľavu.
creator-referrals-total = Odporúčané účty
creator-referrals-30d = Posledných 30 dní
creator-chart-label = Odporúčané účty za posledných 30 dní
# Followed by a date.
creator-below-threshold = Vaše kanály sú pod hranicou od
creator-below-threshold-hint = Po uplynutí ochrannej lehoty vám môže administrátor odobrať status tvorcu.
creator-platforms-title = Vaše kanály
creator-threshold = Hranica
creator-meets = Spĺňa hranicu
creator-below = Pod hranicou
creator-reauth = Platforma už neprijíma náš prístup. Prepojte účet znova, aby boli údaje aktuálne.
# Followed by the date of the last figure.
creator-refreshed = Aktualizované
creator-reconnect = Prepojiť znova
creator-disconnect = Odpojiť
creator-not-connected = Neprepojené.
# Followed by the platform's name.
creator-connect = Prepojiť
creator-unavailable = Už čoskoro
creator-application-title = Žiadosť
# Followed by the proposed code.
creator-pending = Vaša žiadosť čaká na rozhodnutie. Navrhovaný kód:
creator-approved = Ste v programe pre tvorcov. Ďakujeme!
# Followed by the reason.
creator-rejected = Vaša žiadosť bola zamietnutá. Dôvod:
# Followed by the reason.
creator-revoked = Váš status tvorcu bol odobratý. Dôvod:
creator-apply-code = Navrhovaný kód
creator-apply-code-hint = 3 – 20 písmen alebo číslic, napr. názov vášho kanála. Administrátor ho môže zmeniť.
creator-apply-message = Správa pre administrátora (nepovinné)
creator-apply-submit = Odoslať žiadosť
creator-not-eligible = Ak sa chcete prihlásiť, prepojte účet, ktorý spĺňa hranicu (platení odberatelia na Twitchi alebo Kicku, alebo sledujúci na TikToku).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] Zľava { $percent }{ "\u00A0" }% na prvú platbu
        [few] Zľava { $percent }{ "\u00A0" }% na prvé { $payments } platby
       *[other] Zľava { $percent }{ "\u00A0" }% na prvých { $payments } platieb
    }
creator-referred-discount = Čo získajú odporúčaní hráči

## Player dashboard: connected accounts

connections-title = Prepojené účty
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Otvoriť profil
connections-steam-note = Účet, ktorým sa prihlasujete. Nedá sa odpojiť.
connections-faceit-title = FACEIT
connections-faceit-lead = Prepojíme účet FACEIT spojený s vaším účtom Steam
connections-faceit-lead-after = Vaše zápasy a štatistiky sa objavia na karte štatistík.
connections-faceit-connect = Prepojiť FACEIT
connections-faceit-soon = Už čoskoro
connections-faceit-unavailable = Prepojenie s FACEIT bude čoskoro k dispozícii.
connections-faceit-error = Prepojenie s FACEIT sa nepodarilo overiť. O chvíľu obnovte stránku.
connections-faceit-level = Úroveň { $level } · { $elo } ELO
connections-faceit-synced = Synchronizované
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] zápas
        [few] zápasy
       *[other] zápasov
    }
# Followed by a date.
connections-faceit-last = naposledy synchronizované
connections-faceit-syncing = Prebieha prvá synchronizácia. Zápasy sa objavia o niekoľko minút.
connections-faceit-disconnect = Odpojiť
connections-faceit-disconnect-note = Synchronizované zápasy budú odstránené.
connections-faceit-steam-mismatch = Váš účet FACEIT už nie je spojený s vaším účtom Steam. Odpojte ho a prepojte znova.
connections-faceit-not-found = Tento účet už vo FACEIT nenachádzame. Odpojte ho a prepojte znova.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = História zápasov Valve
connections-valve-pill-none = Neprepojené
connections-valve-pill-syncing = Prvá kontrola
connections-valve-pill-active = Aktívna
connections-valve-pill-attention = Vyžaduje pozornosť
connections-valve-lead = Launcher sám nájde vaše zápasy Premier, súťažné a Wingman. Raz zadáte dva kódy zo Steamu. Heslo k Steamu od vás nikdy nepýtame.
connections-valve-auth-code = Overovací kód hry
connections-valve-share-code = Kód na zdieľanie vášho posledného zápasu
connections-valve-help = Kde ich nájdem? (otvorí pomocníka Steamu)
connections-valve-connect = Prepojiť
connections-valve-unavailable = Prepojenie histórie zápasov Valve bude čoskoro k dispozícii.
connections-valve-error = Prepojenie histórie zápasov Valve sa nepodarilo overiť. O chvíľu obnovte stránku.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] nájdený zápas
        [few] nájdené zápasy
       *[other] nájdených zápasov
    }
connections-valve-syncing = Prebieha prvá kontrola. Zápasy sa objavia o niekoľko minút.
connections-valve-checked-now = Skontrolované práve teraz
connections-valve-checked-minutes =
    { $count ->
        [one] Skontrolované pred { $count } minútou
        [few] Skontrolované pred { $count } minútami
       *[other] Skontrolované pred { $count } minútami
    }
connections-valve-checked-hours =
    { $count ->
        [one] Skontrolované pred { $count } hodinou
        [few] Skontrolované pred { $count } hodinami
       *[other] Skontrolované pred { $count } hodinami
    }
connections-valve-checked-date = Naposledy skontrolované { $date }
connections-valve-disconnect = Odpojiť
connections-valve-disconnect-note = Oba kódy budú vymazané z našich serverov. Zápasy, ktoré už sú na tomto počítači, zostanú.
connections-valve-code-rejected = Steam overovací kód odmietol. Vygenerujte nový a prepojte znova.
connections-valve-share-code-expired = Kód na zdieľanie, ktorý máme, je starší ako mesiac a Steam ho už neprijíma. Zadajte kód svojho najnovšieho zápasu.
connections-valve-kept =
    { $count ->
        [one] { $count } doteraz nájdený zápas zostáva vo vašom zozname. Nové sa znova objavia, keď prepojenie začne fungovať.
        [few] { $count } doteraz nájdené zápasy zostávajú vo vašom zozname. Nové sa znova objavia, keď prepojenie začne fungovať.
       *[other] { $count } doteraz nájdených zápasov zostáva vo vašom zozname. Nové sa znova objavia, keď prepojenie začne fungovať.
    }

## Player dashboard: team

team-title = Tím
team-invite-link-label = Pozývací odkaz
team-member-remove = Odobrať z tímu
team-leave-link = Opustiť tím
team-link-generate-new = Nový odkaz
team-link-disable = Vypnúť odkaz
team-link-create = Vytvoriť odkaz
team-full-note = Žiadne voľné miesta – cez tento odkaz sa už nikto nový nepripojí
team-no-team-title = Zatiaľ nemáte tím
team-no-team-lead = Trénujte s priateľmi a zdieľajte spoločnú knižnicu lineupov. Požiadajte vlastníka svojho tímu o pozývací odkaz.
team-confirm-remove-title = Odobrať člena tímu
team-confirm-remove-prompt = Naozaj chcete odobrať hráča { $name } z tímu?
team-confirm-remove-submit = Odobrať člena
team-confirm-leave-title = Opustiť tím
team-confirm-leave-prompt = Naozaj chcete opustiť tím { $team }? Stratíte prístup k jeho knižnici. To, čo ste do nej pridali, v tíme zostane.
team-confirm-leave-submit = Opustiť tím
team-confirm-cancel = Zrušiť
team-unnamed = Tím hráča { $owner }
team-active-badge = Aktívny
team-paused-badge = Pozastavený
team-state-paused = Tento tím je pozastavený. Jeho knižnicu si môžete prezerať, ale nič nové nepridáte, kým nebude znova aktívny.
team-stat-seats = Miesta
team-stat-roster = Súpiska
team-stat-arenas = Arény
team-stat-sets = Sady
team-tab-members = Členovia
team-tab-sets = Sady
team-tab-arenas = Arény
team-tab-lineups = Lineupy granátov
team-choose = Tím
team-choose-submit = Zobraziť
team-library-empty = Knižnica tímu je prázdna. Skopírujte do nej niektorú zo svojich sád alebo arén, alebo tu vytvorte novú sadu.
team-set-new = Nová sada
team-seats-label = Obsadené { $taken } z { $total } miest
team-name-label = Názov tímu
team-name-hint = 2 až 32 znakov. Prázdnym poľom názov odstránite; tím sa potom bude volať „{ $fallback }“.
team-name-save = Uložiť názov
team-role-player = Hráč
team-role-coach = Tréner
team-col-player = Hráč
team-col-role = Rola
team-col-since = V tíme od
team-col-actions = Akcie
team-free-seat = Voľné miesto
team-member-owner-badge = Vlastník
team-member-you = Vy
team-member-menu = Akcie: { $name }
team-member-role-link = Zmeniť rolu
team-member-hand-over = Odovzdať tím
team-seat-title = Vaše miesto
team-link-hint = Kto otvorí tento odkaz, pripojí sa k tímu, kým je voľné miesto. Nový odkaz vypne ten starý.
team-link-copy = Skopírovať odkaz
team-role-label = Rola
team-role-title = Rola hráča { $name }
team-role-player-hint = Mení a maže to, čo sám pridal do knižnice tímu.
team-role-coach-hint = Realizačný tím vrátane analytika či manažéra. Mení a maže čokoľvek v knižnici tímu.
team-role-hint = Každý člen zaberá jedno miesto bez ohľadu na rolu.
team-role-save = Uložiť rolu
team-confirm-hand-over-title = Odovzdať tím
team-confirm-hand-over-prompt = Naozaj chcete odovzdať tím { $team } hráčovi { $name }? Bude spravovať súpisku, názov a pozývací odkaz. Vy v tíme zostanete.
team-confirm-hand-over-submit = Odovzdať

## Join team

team-join-title = Pripojiť sa k tímu
team-join-owner-label = Vlastník
team-join-seats-label = Voľné miesta
team-join-submit = Pripojiť sa
team-join-own = Toto je váš tím
team-join-already-member = Už ste členom tohto tímu
team-join-full = Tím je plný
team-join-inactive = Odkaz je neaktívny – požiadajte vlastníka o nový
team-join-goto-team = Prejsť na tím
team-join-team-label = Tím
team-join-notice-title = Skôr ako sa pripojíte
team-join-notice-members = Členovia tímu uvidia vaše meno, obrázok zo Steamu, rolu a deň, keď ste sa pripojili.
team-join-notice-library = To, čo pridáte do knižnice tímu, v tíme zostane.
team-join-notice-leaving = Keď tím opustíte alebo vás vlastník odoberie, stratíte prístup k jeho knižnici.
team-join-update-needed = Tento tím vyžaduje novší launcher. Aktualizujte launcher a otvorte odkaz znova.
