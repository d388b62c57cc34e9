# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: informal ("du")

## Messages after a redirect

flash-creator-connected = Kontot har kopplats.
flash-creator-disconnected = Kontot har kopplats från.
flash-creator-applied = Ansökan har skickats. Vi meddelar dig vårt beslut.
flash-tickets-sent = Ärendet har skickats. Svaret visas här.
flash-tickets-sent-without-files = Ärendet skickades utan filer: bilagor är avstängda just nu.
flash-tickets-answered = Svaret har skickats.
flash-lesson-completed = Lektionen har markerats som klar.
flash-error-lesson-progress = Det gick inte att spara framstegen. Försök igen.
flash-error-creator-cancelled = Kopplingen av kontot avbröts.
flash-error-creator-state = Kopplingssessionen har gått ut eller kommer från en annan webbläsare. Försök igen.
flash-error-creator-taken = Det här kontot är redan kopplat till en annan qorva-spelare.
flash-error-creator-scope = Du gav inte den åtkomst som behövs för att läsa kanalens statistik. Försök igen och godkänn alla behörigheter.
flash-error-creator-platform = Plattformen svarar inte just nu eller är inte tillgänglig än. Försök igen senare.
flash-faceit-connected = FACEIT-kontot har kopplats. Dina första matcher visas inom några minuter.
flash-faceit-disconnected = FACEIT-kontot har kopplats från. Synkade matcher har tagits bort.
flash-error-faceit-not-found = Vi hittade inget FACEIT-konto kopplat till ditt Steam-konto. Öppna anslutningsinställningarna i FACEIT, koppla det här Steam-kontot och försök igen.
flash-error-faceit-taken = Det här FACEIT-kontot är redan kopplat till ett annat qorva-konto.
flash-error-faceit-already-linked = Du har redan ett FACEIT-konto kopplat.
flash-error-faceit-upstream = FACEIT svarar inte just nu. Försök igen om en liten stund.
flash-error-faceit-unavailable = Koppling till FACEIT är tillfälligt otillgänglig.
flash-valve-connected = Valves matchhistorik har kopplats. Dina första matcher visas inom några minuter.
flash-valve-disconnected = Valves matchhistorik har kopplats från. Båda koderna har raderats från våra servrar.
flash-team-link-created = Ny länk klar.
flash-team-link-deleted = Länken har stängts av.
flash-team-member-removed = Medlemmen har tagits bort från laget.
flash-team-left = Du har lämnat laget.
flash-team-joined = Du har gått med i laget.
flash-team-renamed = Lagnamnet har sparats.
flash-team-role-changed = Rollen har ändrats.
flash-team-handed-over = Laget har lämnats över.
flash-team-set-copied = Samlingen har kopierats till lagets bibliotek.
flash-team-arena-copied = Arenan har kopierats till lagets bibliotek.
flash-arena-copied-out = Arenan har kopierats till dina arenor.

## Player dashboard

dashboard-title = Översikt
dashboard-overview-eyebrow = // översikt
dashboard-overview-heading = Redo att träna?
dashboard-steam-id = Steam-ID
dashboard-steam-profile = Steam-profil
dashboard-soon = kommer snart

## Player dashboard: sections under construction

section-soon-title = Det här avsnittet är under uppbyggnad
section-soon-lead = Vi arbetar på det. Titta in snart igen – vi meddelar lanseringen i dina aviseringar.
section-soon-back = Tillbaka till översikten
lead-matchmaking = Snabba 5 mot 5-matcher mot spelare på liknande nivå, på våra servrar.
lead-coach = Tränaren jämför din statistik med genomsnittet för din rank och föreslår vad du ska öva på.
lead-matches = Dina matcher från den här datorn, Valves matchhistorik och FACEIT, med 2D-repris av varje runda.
lead-sessions = En logg över dina träningspass: vad du övade på, hur länge och med vilket resultat.
lead-community = Samlingar, arenor och lineups som spelare har publicerat.
lead-arenas = Alla publicerade arenor, lagets och gemenskapens, de högst rankade först.
lead-sets = Officiella samlingar av arenor, ordnade av qorva-teamet.
lead-lineups = Granatlineups för varje karta, med kastet visat på radarn.
lead-my-sets = Samlingarna du har byggt och de du har sparat.
lead-leaderboards = Toppresultat i träningslägena, veckovis och för hela säsongen.
lead-academy = Kurser och lektioner om mekanik, granater och lagspel.
lead-bootcamp = Träningsprogram över flera dagar med en plan för varje dag.
lead-guide = Så fungerar launchern, steg för steg.
lead-support = Svar på vanliga frågor och sätt att nå oss.
lead-tickets = Dina frågor och rapporter till Velmora-teamet, med svaren.
lead-connections = Kontona som är kopplade till din qorva-profil.
lead-privacy = Din samtyckeshistorik, samtycke till marknadsföring och radering av kontot.
lead-team = Bjud in ditt lag, dela lineups och träna tillsammans.

## Player dashboard: overview

coach-title = qorva-tränaren
coach-about = Om tränaren
coach-sample = Exempeldata
coach-strafe = Motstrafe
coach-spotted = Träffsäkerhet efter upptäckt
coach-recoil = Rekylkontroll
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Ditt genomsnitt i den här kategorin är
coach-better = bättre med
coach-worse = sämre med
coach-tail = än genomsnittet för din rank.
coach-keep = Spela den förberedda övningssamlingen för att behålla eller förbättra resultatet.
coach-practice = Öva nu
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Ditt genomsnitt
coach-target = Rankens genomsnitt
coach-chart = Diagram över de tio senaste passen: ditt genomsnitt och genomsnittet för din rank
dashboard-sets-title = Officiella samlingar
dashboard-sets-all = Alla samlingar
news-title = Nyheter
news-tag-blog = Från bloggen
news-tag-new = Nytt
news-tag-guide = Handledning
news-crosshair-art = Proffsens sikten
news-crosshair-title = De bästa siktena i CS2 [2026]
news-crosshair-lead = Sikten finns i alla former och storlekar, men vilket är bäst? Vi har samlat proffsens sikten, visar hur du importerar dem och hjälper dig att välja ditt eget.
news-crosshair-action = Läs mer
news-team-art = Träna med ditt lag
news-team-title = Bjud in dina vänner till qorva
news-team-lead = Träna tillsammans: ett delat lineup-bibliotek för hela laget och en egen server för varje spelare.
news-team-action = Bjud in vänner
news-changelog-art = Ändringslogg
news-changelog-date = November 2026
news-changelog-title = Ändringslogg – november 2026
news-changelog-lead = En sammanfattning av vad vi har ändrat och lagt till de senaste veckorna. Alla detaljer finns i blogginlägget.
news-changelog-action = Läs
news-lineups-art = Förhandsvisning av banan
news-lineups-title = Så övar du granatlineups
news-lineups-lead = En video steg för steg: hur du hittar en lineup i biblioteket, kontrollerar granatens bana på din egen server och sparar den i din samling.
news-lineups-action = Titta

## Profile

profile-title = Profil
profile-email-title = E-postadress
profile-email-current = Nuvarande adress
profile-email-none = Ingen e-postadress
profile-email-pending = Väntar på bekräftelse
profile-email-new = Ny e-postadress
profile-current-password = Nuvarande lösenord
profile-email-submit = Skicka bekräftelselänk

## Creator programme

creator-title = Kreatörsprogram
creator-lead = CS2-kreatörer med tillräckligt stor publik får en egen värvningskod. Nya spelare som använder den får en belöning – och det gör du också.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] prenumerant
       *[other] prenumeranter
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] följare
       *[other] följare
    }
creator-code-title = Din värvningskod
creator-code = Kod
creator-link = Länk att dela
creator-link-hint = Markera och kopiera länken. Konton som skapas via länken eller med din kod får rabatt.
creator-referrals-total = Värvade konton
creator-referrals-30d = Senaste 30 dagarna
creator-chart-label = Värvade konton de senaste 30 dagarna
# Followed by a date.
creator-below-threshold = Dina kanaler har legat under gränsen sedan
creator-below-threshold-hint = Efter respitperioden kan en administratör återkalla din kreatörsstatus.
creator-platforms-title = Dina kanaler
creator-threshold = Gräns
creator-meets = Når gränsen
creator-below = Under gränsen
creator-reauth = Plattformen godtar inte längre vår åtkomst. Koppla om kontot så att uppgifterna hålls aktuella.
# Followed by the date of the last figure.
creator-refreshed = Uppdaterad
creator-reconnect = Koppla om
creator-disconnect = Koppla från
creator-not-connected = Inte kopplat.
# Followed by the platform's name.
creator-connect = Koppla
creator-unavailable = Kommer snart
creator-application-title = Ansökan
# Followed by the proposed code.
creator-pending = Din ansökan väntar på beslut. Föreslagen kod:
creator-approved = Du är med i kreatörsprogrammet. Tack!
# Followed by the reason.
creator-rejected = Din ansökan har avslagits. Skäl:
# Followed by the reason.
creator-revoked = Din kreatörsstatus har återkallats. Skäl:
creator-apply-code = Föreslagen kod
creator-apply-code-hint = 3–20 bokstäver eller siffror, t.{ "\u00A0" }ex. namnet på din kanal. En administratör kan ändra den.
creator-apply-message = Meddelande till administratören (valfritt)
creator-apply-submit = Skicka ansökan
creator-not-eligible = Koppla ett konto som når gränsen (betalda prenumeranter på Twitch eller Kick, eller följare på TikTok) för att ansöka.
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }{ "\u00A0" }% rabatt på den första betalningen
       *[other] { $percent }{ "\u00A0" }% rabatt på de första { $payments } betalningarna
    }
creator-referred-discount = Det här får värvade spelare

## Player dashboard: connected accounts

connections-title = Kopplade konton
connections-steam-title = Steam
connections-steam-id = Steam-ID
connections-steam-open = Öppna profilen
connections-steam-note = Kontot du loggar in med. Det kan inte kopplas från.
connections-faceit-title = FACEIT
connections-faceit-lead = Vi kopplar FACEIT-kontot som är länkat till ditt Steam-konto
connections-faceit-lead-after = Dina matcher och din statistik visas på statistikfliken.
connections-faceit-connect = Koppla FACEIT
connections-faceit-soon = Kommer snart
connections-faceit-unavailable = Koppling till FACEIT blir tillgänglig snart.
connections-faceit-error = Vi kunde inte kontrollera din FACEIT-koppling. Uppdatera sidan om en stund.
connections-faceit-level = Nivå { $level } · { $elo } ELO
connections-faceit-synced = Synkad
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] match
       *[other] matcher
    }
# Followed by a date.
connections-faceit-last = senast synkad
connections-faceit-syncing = Den första synkningen pågår. Matcherna visas inom några minuter.
connections-faceit-disconnect = Koppla från
connections-faceit-disconnect-note = Synkade matcher tas bort.
connections-faceit-steam-mismatch = Ditt FACEIT-konto är inte längre länkat till ditt Steam-konto. Koppla från det och koppla det igen.
connections-faceit-not-found = Vi hittar inte längre det här kontot på FACEIT. Koppla från det och koppla det igen.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Valves matchhistorik
connections-valve-pill-none = Inte kopplad
connections-valve-pill-syncing = Första kontrollen
connections-valve-pill-active = Aktiv
connections-valve-pill-attention = Behöver åtgärdas
connections-valve-lead = Låter launchern hitta dina Premier-, tävlings- och Wingman-matcher på egen hand. Du anger två koder från Steam en gång. Vi frågar aldrig efter ditt Steam-lösenord.
connections-valve-auth-code = Spelets autentiseringskod
connections-valve-share-code = Delningskoden för din senaste match
connections-valve-help = Var hittar jag dem? (öppnar Steams hjälp)
connections-valve-connect = Koppla
connections-valve-unavailable = Koppling av Valves matchhistorik blir tillgänglig snart.
connections-valve-error = Vi kunde inte kontrollera kopplingen till Valves matchhistorik. Uppdatera sidan om en stund.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] match hittad
       *[other] matcher hittade
    }
connections-valve-syncing = Den första kontrollen pågår. Matcherna visas inom några minuter.
connections-valve-checked-now = Kontrollerades nyss
connections-valve-checked-minutes =
    { $count ->
        [one] Kontrollerades för { $count } minut sedan
       *[other] Kontrollerades för { $count } minuter sedan
    }
connections-valve-checked-hours =
    { $count ->
        [one] Kontrollerades för { $count } timme sedan
       *[other] Kontrollerades för { $count } timmar sedan
    }
connections-valve-checked-date = Senast kontrollerad { $date }
connections-valve-disconnect = Koppla från
connections-valve-disconnect-note = Båda koderna raderas från våra servrar. Matcher som redan finns på den här datorn ligger kvar.
connections-valve-code-rejected = Steam avvisade autentiseringskoden. Generera en ny och koppla igen.
connections-valve-share-code-expired = Delningskoden vi har är äldre än en månad och Steam godtar den inte längre. Ange koden för din senaste match.
connections-valve-kept =
    { $count ->
        [one] Den { $count } match som hittats hittills ligger kvar i din lista. Nya visas igen när kopplingen fungerar.
       *[other] De { $count } matcher som hittats hittills ligger kvar i din lista. Nya visas igen när kopplingen fungerar.
    }

## Player dashboard: team

team-title = Lag
team-invite-link-label = Inbjudningslänk
team-member-remove = Ta bort från laget
team-leave-link = Lämna laget
team-link-generate-new = Ny länk
team-link-disable = Stäng av länken
team-link-create = Skapa länk
team-full-note = Inga lediga platser – den här länken släpper inte in någon ny
team-no-team-title = Du har inget lag än
team-no-team-lead = Träna tillsammans med dina vänner och dela ett gemensamt lineup-bibliotek. Be ägaren av ditt lag om en inbjudningslänk.
team-confirm-remove-title = Ta bort lagmedlem
team-confirm-remove-prompt = Vill du verkligen ta bort spelaren { $name } från laget?
team-confirm-remove-submit = Ta bort medlem
team-confirm-leave-title = Lämna laget
team-confirm-leave-prompt = Vill du verkligen lämna laget { $team }? Du förlorar åtkomsten till dess bibliotek. Det du har lagt till stannar i laget.
team-confirm-leave-submit = Lämna laget
team-confirm-cancel = Avbryt
team-unnamed = Lag ägt av { $owner }
team-active-badge = Aktivt
team-paused-badge = Pausat
team-state-paused = Det här laget är pausat. Biblioteket går att läsa, men inget nytt kan läggas till förrän laget är aktivt igen.
team-stat-seats = Platser
team-stat-roster = Trupp
team-stat-arenas = Arenor
team-stat-sets = Samlingar
team-tab-members = Medlemmar
team-tab-sets = Samlingar
team-tab-arenas = Arenor
team-tab-lineups = Granatlineups
team-choose = Välj lag
team-choose-submit = Visa
team-library-empty = Lagets bibliotek är tomt. Kopiera in en av dina samlingar eller arenor, eller skapa en ny samling här.
team-set-new = Ny samling
team-seats-label = { $taken } av { $total } platser upptagna
team-name-label = Lagnamn
team-name-hint = 2 till 32 tecken. Lämna fältet tomt för att ta bort namnet; laget heter då ”{ $fallback }”.
team-name-save = Spara namnet
team-role-player = Spelare
team-role-coach = Tränare
team-col-player = Spelare
team-col-role = Roll
team-col-since = I laget sedan
team-col-actions = Åtgärder
team-free-seat = Ledig plats
team-member-owner-badge = Ägare
team-member-you = Du
team-member-menu = Åtgärder: { $name }
team-member-role-link = Ändra roll
team-member-hand-over = Lämna över laget
team-seat-title = Din plats
team-link-hint = Den som öppnar länken går med i laget så länge det finns en ledig plats. En ny länk stänger av den gamla.
team-link-copy = Kopiera länken
team-role-label = Roll
team-role-title = Roll för { $name }
team-role-player-hint = Ändrar och raderar det hen själv har lagt till i lagets bibliotek.
team-role-coach-hint = Lagets ledning, även analytiker och managers. Ändrar och raderar allt i lagets bibliotek.
team-role-hint = Varje medlem tar en plats, oavsett roll.
team-role-save = Spara rollen
team-confirm-hand-over-title = Lämna över laget
team-confirm-hand-over-prompt = Vill du verkligen lämna över laget { $team } till { $name }? Hen kommer att sköta truppen, namnet och inbjudningslänken. Du blir kvar i laget.
team-confirm-hand-over-submit = Lämna över

## Join team

team-join-title = Gå med i laget
team-join-owner-label = Ägare
team-join-seats-label = Lediga platser
team-join-submit = Gå med
team-join-own = Det här är ditt lag
team-join-already-member = Du är redan medlem i det här laget
team-join-full = Laget är fullt
team-join-inactive = Länken är inaktiv – be ägaren om en ny
team-join-goto-team = Gå till laget
team-join-team-label = Lag
team-join-notice-title = Innan du går med
team-join-notice-members = Lagets medlemmar ser ditt namn, din Steam-bild, din roll och dagen du gick med.
team-join-notice-library = Det du lägger till i lagets bibliotek stannar i laget.
team-join-notice-leaving = När du lämnar laget eller ägaren tar bort dig förlorar du åtkomsten till dess bibliotek.
team-join-update-needed = Det här laget kräver en nyare launcher. Uppdatera launchern och öppna länken igen.
