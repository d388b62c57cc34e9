# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: informal ("ty")

## Messages after a redirect

flash-creator-connected = Konto połączone.
flash-creator-disconnected = Konto odłączone.
flash-creator-applied = Zgłoszenie wysłane. Damy ci znać o naszej decyzji.
flash-tickets-sent = Zgłoszenie wysłane. Odpowiedź zobaczysz tutaj.
flash-tickets-sent-without-files = Zgłoszenie wysłane bez plików: załączniki są teraz wyłączone.
flash-tickets-answered = Odpowiedź wysłana.
flash-lesson-completed = Lekcja oznaczona jako ukończona.
flash-error-lesson-progress = Nie udało się zapisać postępu. Spróbuj ponownie.
flash-error-creator-cancelled = Łączenie konta zostało anulowane.
flash-error-creator-state = Sesja łączenia wygasła albo pochodzi z innej przeglądarki. Spróbuj ponownie.
flash-error-creator-taken = To konto jest już połączone z innym graczem qorva.
flash-error-creator-scope = Nie udzielono dostępu potrzebnego do odczytu statystyk kanału. Spróbuj ponownie i zaakceptuj wszystkie uprawnienia.
flash-error-creator-platform = Platforma nie odpowiada albo nie jest jeszcze dostępna. Spróbuj ponownie później.
flash-faceit-connected = Konto FACEIT połączone. Pierwsze mecze pojawią się w ciągu kilku minut.
flash-faceit-disconnected = Konto FACEIT odłączone. Zsynchronizowane mecze zostały usunięte.
flash-error-faceit-not-found = Nie znaleźliśmy konta FACEIT powiązanego z twoim kontem Steam. W FACEIT otwórz ustawienia połączeń, powiąż to konto Steam i spróbuj ponownie.
flash-error-faceit-taken = To konto FACEIT jest już połączone z innym kontem qorva.
flash-error-faceit-already-linked = Masz już połączone konto FACEIT.
flash-error-faceit-upstream = FACEIT nie odpowiada. Spróbuj ponownie za chwilę.
flash-error-faceit-unavailable = Łączenie z FACEIT jest chwilowo niedostępne.
flash-valve-connected = Historia meczów Valve połączona. Pierwsze mecze pojawią się w ciągu kilku minut.
flash-valve-disconnected = Historia meczów Valve odłączona. Oba kody zostały usunięte z naszych serwerów.
flash-team-link-created = Nowy link gotowy.
flash-team-link-deleted = Link wyłączony.
flash-team-member-removed = Usunięto członka drużyny.
flash-team-left = Opuszczono drużynę.
flash-team-joined = Dołączono do drużyny.
flash-team-renamed = Nazwa drużyny zapisana.
flash-team-role-changed = Rola zmieniona.
flash-team-handed-over = Drużyna przekazana.
flash-team-set-copied = Zestaw skopiowany do biblioteki drużyny.
flash-team-arena-copied = Arena skopiowana do biblioteki drużyny.
flash-arena-copied-out = Arena skopiowana do twoich aren.

## Player dashboard

dashboard-title = Pulpit
dashboard-overview-eyebrow = // przegląd
dashboard-overview-heading = Czas na trening?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Profil Steam
dashboard-soon = wkrótce

## Player dashboard: sections under construction

section-soon-title = Ten dział jest w budowie
section-soon-lead = Pracujemy nad nim. Zajrzyj tu niedługo — o starcie poinformujemy w powiadomieniach.
section-soon-back = Wróć do pulpitu
lead-matchmaking = Szybkie mecze 5v5 z graczami na podobnym poziomie, na naszych serwerach.
lead-coach = Trener porównuje twoje statystyki ze średnią twojej rangi i podpowiada, co ćwiczyć.
lead-matches = Twoje mecze z tego komputera, historii meczów Valve i FACEIT, z powtórką 2D każdej rundy.
lead-sessions = Dziennik twoich sesji treningowych: co ćwiczysz, jak długo i z jakim wynikiem.
lead-community = Zestawy, areny i lineupy opublikowane przez graczy.
lead-arenas = Wszystkie opublikowane areny, drużyny i społeczności, najwyżej oceniane na początku.
lead-sets = Oficjalne zestawy aren, ułożone przez zespół qorva.
lead-lineups = Lineupy granatów na każdą mapę, z rzutem pokazanym na radarze.
lead-my-sets = Twoje własne zestawy i zestawy, które zapisujesz.
lead-leaderboards = Najlepsze wyniki w trybach treningowych, tygodniowe i z całego sezonu.
lead-academy = Kursy i lekcje o mechanice, granatach i grze zespołowej.
lead-bootcamp = Wielodniowe programy treningowe z planem na każdy dzień.
lead-guide = Jak działa launcher, krok po kroku.
lead-support = Odpowiedzi na częste pytania i sposoby kontaktu z nami.
lead-tickets = Twoje pytania i zgłoszenia do zespołu Velmora wraz z odpowiedziami.
lead-connections = Konta połączone z twoim profilem qorva.
lead-privacy = Historia zgód, zgoda marketingowa i usunięcie konta.
lead-team = Zaproś swoją drużynę, dziel się lineupami i trenujcie razem.

## Player dashboard: overview

coach-title = Trener qorva
coach-about = O Trenerze
coach-sample = Przykładowe dane
coach-strafe = Kontrstrafe
coach-spotted = Celność po wykryciu
coach-recoil = Kontrola odrzutu
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Twoja średnia w tej kategorii wynosi
coach-better = lepiej o
coach-worse = gorzej o
coach-tail = od średniej twojej rangi.
coach-keep = Aby utrzymać lub poprawić ten wynik, zagraj przygotowany zestaw ćwiczeń.
coach-practice = Ćwicz teraz
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }%
coach-yours = Twoja średnia
coach-target = Średnia rangi
coach-chart = Wykres ostatnich dziesięciu sesji: twoja średnia i średnia twojej rangi
dashboard-sets-title = Oficjalne zestawy
dashboard-sets-all = Wszystkie zestawy
news-title = Co nowego
news-tag-blog = Z bloga
news-tag-new = Nowość
news-tag-guide = Poradnik
news-crosshair-art = Celowniki profesjonalistów
news-crosshair-title = Najlepsze celowniki w CS2 [2026]
news-crosshair-lead = Celowniki mają różne kształty i rozmiary, ale który jest najlepszy? Zebraliśmy celowniki profesjonalistów, pokazujemy, jak je zaimportować, i pomagamy wybrać własny.
news-crosshair-action = Czytaj dalej
news-team-art = Trenuj z drużyną
news-team-title = Zaproś znajomych do qorva
news-team-lead = Trenujcie razem: wspólna biblioteka lineupów dla całej drużyny i osobny serwer dla każdego gracza.
news-team-action = Zaproś znajomych
news-changelog-art = Lista zmian
news-changelog-date = Listopad 2026
news-changelog-title = Lista zmian — listopad 2026
news-changelog-lead = Podsumowanie tego, co zmieniliśmy i dodaliśmy w ostatnich tygodniach. Wszystkie szczegóły znajdziesz we wpisie na blogu.
news-changelog-action = Czytaj
news-lineups-art = Podgląd toru lotu
news-lineups-title = Jak ćwiczyć lineupy granatów
news-lineups-lead = Film krok po kroku: jak znaleźć lineup w bibliotece, sprawdzić tor lotu granatu na własnym serwerze i zapisać go we własnej kolekcji.
news-lineups-action = Obejrzyj

## Profile

profile-title = Profil
profile-email-title = Adres e-mail
profile-email-current = Obecny adres
profile-email-none = Brak adresu e-mail
profile-email-pending = Czeka na potwierdzenie
profile-email-new = Nowy adres e-mail
profile-current-password = Obecne hasło
profile-email-submit = Wyślij link potwierdzający

## Creator programme

creator-title = Program twórców
creator-lead = Twórcy CS2 z odpowiednio dużą widownią dostają własny kod polecający. Nowi gracze, którzy go użyją, dostają nagrodę — ty również.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] subskrypcja
        [few] subskrypcje
        [many] subskrypcji
       *[other] subskrypcji
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] obserwujący
        [few] obserwujących
        [many] obserwujących
       *[other] obserwującego
    }
creator-code-title = Twój kod polecający
creator-code = Kod
creator-link = Link do udostępnienia
creator-link-hint = Zaznacz i skopiuj link. Konta założone przez ten link lub z twoim kodem dostają zniżkę.
creator-referrals-total = Polecone konta
creator-referrals-30d = Ostatnie 30 dni
creator-chart-label = Polecone konta w ostatnich 30 dniach
# Followed by a date.
creator-below-threshold = Twoje kanały są poniżej progu od
creator-below-threshold-hint = Po okresie karencji administrator może odebrać ci status twórcy.
creator-platforms-title = Twoje kanały
creator-threshold = Próg
creator-meets = Spełnia próg
creator-below = Poniżej progu
creator-reauth = Platforma nie akceptuje już naszego dostępu. Połącz konto ponownie, aby dane były aktualne.
# Followed by the date of the last figure.
creator-refreshed = Odświeżono
creator-reconnect = Połącz ponownie
creator-disconnect = Odłącz
creator-not-connected = Nie połączono.
# Followed by the platform's name.
creator-connect = Połącz
creator-unavailable = Wkrótce
creator-application-title = Zgłoszenie
# Followed by the proposed code.
creator-pending = Twoje zgłoszenie czeka na decyzję. Proponowany kod:
creator-approved = Jesteś w programie twórców. Dziękujemy!
# Followed by the reason.
creator-rejected = Twoje zgłoszenie zostało odrzucone. Powód:
# Followed by the reason.
creator-revoked = Twój status twórcy został odebrany. Powód:
creator-apply-code = Proponowany kod
creator-apply-code-hint = Od 3 do 20 liter lub cyfr, np. nazwa twojego kanału. Administrator może go zmienić.
creator-apply-message = Wiadomość do administratora (opcjonalnie)
creator-apply-submit = Wyślij zgłoszenie
creator-not-eligible = Aby się zgłosić, połącz konto, które spełnia próg (płatne subskrypcje na Twitchu lub Kicku albo obserwujący na TikToku).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }% zniżki na pierwszą płatność
        [few] { $percent }% zniżki na pierwsze { $payments } płatności
        [many] { $percent }% zniżki na pierwszych { $payments } płatności
       *[other] { $percent }% zniżki na pierwsze { $payments } płatności
    }
creator-referred-discount = Co dostają poleceni gracze

## Player dashboard: connected accounts

connections-title = Połączone konta
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Otwórz profil
connections-steam-note = Konto, którym się logujesz. Nie można go odłączyć.
connections-faceit-title = FACEIT
connections-faceit-lead = Połączymy konto FACEIT powiązane z twoim kontem Steam
connections-faceit-lead-after = Twoje mecze i statystyki pojawią się w zakładce statystyk.
connections-faceit-connect = Połącz FACEIT
connections-faceit-soon = Wkrótce
connections-faceit-unavailable = Łączenie z FACEIT będzie dostępne wkrótce.
connections-faceit-error = Nie udało się sprawdzić połączenia z FACEIT. Odśwież stronę za chwilę.
connections-faceit-level = Poziom { $level } · { $elo } ELO
connections-faceit-synced = Zsynchronizowano
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] mecz
        [few] mecze
        [many] meczów
       *[other] meczu
    }
# Followed by a date.
connections-faceit-last = ostatnia synchronizacja
connections-faceit-syncing = Trwa pierwsza synchronizacja. Mecze pojawią się w ciągu kilku minut.
connections-faceit-disconnect = Odłącz
connections-faceit-disconnect-note = Zsynchronizowane mecze zostaną usunięte.
connections-faceit-steam-mismatch = Twoje konto FACEIT nie jest już powiązane z twoim kontem Steam. Odłącz je i połącz ponownie.
connections-faceit-not-found = Nie możemy już znaleźć tego konta w FACEIT. Odłącz je i połącz ponownie.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Historia meczów Valve
connections-valve-pill-none = Nie połączono
connections-valve-pill-syncing = Pierwsze sprawdzanie
connections-valve-pill-active = Aktywna
connections-valve-pill-attention = Wymaga uwagi
connections-valve-lead = Pozwala launcherowi samodzielnie znajdować twoje mecze Premier, rywalizacji i Wingman. Podajesz raz dwa kody ze Steam. Nigdy nie prosimy o hasło do Steam.
connections-valve-auth-code = Kod uwierzytelniający gry
connections-valve-share-code = Kod udostępniania ostatniego meczu
connections-valve-help = Gdzie je znaleźć? (otwiera pomoc Steam)
connections-valve-connect = Połącz
connections-valve-unavailable = Łączenie historii meczów Valve będzie dostępne wkrótce.
connections-valve-error = Nie udało się sprawdzić połączenia z historią meczów Valve. Odśwież stronę za chwilę.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] znaleziony mecz
        [few] znalezione mecze
        [many] znalezionych meczów
       *[other] znalezionego meczu
    }
connections-valve-syncing = Trwa pierwsze sprawdzanie. Mecze pojawią się w ciągu kilku minut.
connections-valve-checked-now = Sprawdzono przed chwilą
connections-valve-checked-minutes =
    { $count ->
        [one] Sprawdzono { $count } minutę temu
        [few] Sprawdzono { $count } minuty temu
        [many] Sprawdzono { $count } minut temu
       *[other] Sprawdzono { $count } minuty temu
    }
connections-valve-checked-hours =
    { $count ->
        [one] Sprawdzono { $count } godzinę temu
        [few] Sprawdzono { $count } godziny temu
        [many] Sprawdzono { $count } godzin temu
       *[other] Sprawdzono { $count } godziny temu
    }
connections-valve-checked-date = Ostatnio sprawdzono { $date }
connections-valve-disconnect = Odłącz
connections-valve-disconnect-note = Oba kody zostaną usunięte z naszych serwerów. Mecze zapisane już na tym komputerze zostaną.
connections-valve-code-rejected = Steam odrzucił kod uwierzytelniający. Wygeneruj nowy i połącz ponownie.
connections-valve-share-code-expired = Kod udostępniania, który mamy, jest starszy niż miesiąc i Steam już go nie przyjmuje. Podaj kod swojego najnowszego meczu.
connections-valve-kept =
    { $count ->
        [one] { $count } znaleziony dotąd mecz zostaje na liście. Nowe pojawią się znowu, gdy połączenie zacznie działać.
        [few] { $count } znalezione dotąd mecze zostają na liście. Nowe pojawią się znowu, gdy połączenie zacznie działać.
        [many] { $count } znalezionych dotąd meczów zostaje na liście. Nowe pojawią się znowu, gdy połączenie zacznie działać.
       *[other] { $count } znalezionego dotąd meczu zostaje na liście. Nowe pojawią się znowu, gdy połączenie zacznie działać.
    }

## Player dashboard: team

team-title = Drużyna
team-invite-link-label = Link z zaproszeniem
team-member-remove = Usuń z drużyny
team-leave-link = Opuść drużynę
team-link-generate-new = Nowy link
team-link-disable = Wyłącz link
team-link-create = Utwórz link
team-full-note = Brak wolnych miejsc — przez ten link nikt nowy nie dołączy
team-no-team-title = Nie masz jeszcze drużyny
team-no-team-lead = Trenuj razem ze znajomymi i dzielcie wspólną bibliotekę lineupów. Poproś właściciela swojej drużyny o link z zaproszeniem.
team-confirm-remove-title = Usuń członka drużyny
team-confirm-remove-prompt = Czy na pewno chcesz usunąć gracza { $name } z drużyny?
team-confirm-remove-submit = Usuń członka
team-confirm-leave-title = Opuść drużynę
team-confirm-leave-prompt = Czy na pewno chcesz opuścić drużynę { $team }? Stracisz dostęp do jej biblioteki. Twoje materiały w jej bibliotece zostaną w drużynie.
team-confirm-leave-submit = Opuść drużynę
team-confirm-cancel = Anuluj
team-unnamed = Drużyna gracza { $owner }
team-active-badge = Aktywna
team-paused-badge = Wstrzymana
team-state-paused = Ta drużyna jest wstrzymana. Jej bibliotekę można przeglądać, ale nic nowego nie da się dodać, dopóki znów nie będzie aktywna.
team-stat-seats = Miejsca
team-stat-roster = Skład
team-stat-arenas = Areny
team-stat-sets = Zestawy
team-tab-members = Członkowie
team-tab-sets = Zestawy
team-tab-arenas = Areny
team-tab-lineups = Lineupy
team-choose = Drużyna
team-choose-submit = Pokaż
team-library-empty = Biblioteka drużyny jest pusta. Skopiuj do niej któryś ze swoich zestawów lub aren albo utwórz tutaj nowy zestaw.
team-set-new = Nowy zestaw
team-seats-label = Zajęte miejsca: { $taken } z { $total }
team-name-label = Nazwa drużyny
team-name-hint = Od 2 do 32 znaków. Zostaw pole puste, aby usunąć nazwę — drużyna będzie wtedy nazywać się „{ $fallback }”.
team-name-save = Zapisz nazwę
team-role-player = Gracz
team-role-coach = Trener
team-col-player = Gracz
team-col-role = Rola
team-col-since = W drużynie od
team-col-actions = Działania
team-free-seat = Wolne miejsce
team-member-owner-badge = Właściciel
team-member-you = Ty
team-member-menu = Działania: { $name }
team-member-role-link = Zmień rolę
team-member-hand-over = Przekaż drużynę
team-seat-title = Twoje miejsce
team-link-hint = Kto otworzy ten link, dołącza do drużyny, dopóki jest wolne miejsce. Nowy link wyłącza poprzedni.
team-link-copy = Kopiuj link
team-role-label = Rola
team-role-title = Rola gracza { $name }
team-role-player-hint = Zmienia i usuwa to, co sam dodał do biblioteki drużyny.
team-role-coach-hint = Sztab drużyny, w tym analityk czy menedżer. Zmienia i usuwa wszystko w bibliotece drużyny.
team-role-hint = Każdy członek zajmuje jedno miejsce, niezależnie od roli.
team-role-save = Zapisz rolę
team-confirm-hand-over-title = Przekaż drużynę
team-confirm-hand-over-prompt = Czy na pewno chcesz przekazać drużynę { $team } graczowi { $name }? Będzie zarządzać składem, nazwą i linkiem z zaproszeniem. Ty zostajesz w drużynie.
team-confirm-hand-over-submit = Przekaż

## Join team

team-join-title = Dołącz do drużyny
team-join-owner-label = Właściciel
team-join-seats-label = Wolne miejsca
team-join-submit = Dołącz
team-join-own = To twoja drużyna
team-join-already-member = Jesteś już członkiem tej drużyny
team-join-full = Drużyna jest pełna
team-join-inactive = Link jest nieaktywny — poproś właściciela o nowy
team-join-goto-team = Przejdź do drużyny
team-join-team-label = Drużyna
team-join-notice-title = Zanim dołączysz
team-join-notice-members = Członkowie drużyny zobaczą twoją nazwę, zdjęcie ze Steam, rolę i dzień dołączenia.
team-join-notice-library = To, co dodasz do biblioteki drużyny, zostaje w drużynie.
team-join-notice-leaving = Gdy opuścisz drużynę lub właściciel cię usunie, stracisz dostęp do jej biblioteki.
team-join-update-needed = Ta drużyna wymaga nowszego launchera. Zaktualizuj launcher i otwórz link ponownie.
