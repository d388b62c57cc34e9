# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: informal ("tú")

## The page

matches-lead = Tus partidas de CS2 con una repetición 2D de cada ronda. Las demos se leen en este ordenador.
matches-open = Abrir una demo…
matches-scan = Buscar demos nuevas
matches-drop-hint = o arrastra un archivo .dem a la ventana

## What is going on

matches-progress-reading = Leyendo { $name }…
matches-progress-copying = Copiando { $name }…
matches-progress-reading-match = Leyendo la partida en { $map } del { $date }…
matches-progress-copying-match = Copiando la partida en { $map } del { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo pendiente de lectura
       *[other] { $count } demos pendientes de lectura
    }
matches-progress-picking = Eligiendo el archivo…

## Filters and the list's head

matches-filter-source = Origen
matches-filter-map = Mapa
matches-source-all = Todos los orígenes
matches-source-other = Archivos
matches-map-all = Todos los mapas
matches-list-title = Tus partidas
matches-count =
    { $count ->
        [one] { $count } partida
       *[other] { $count } partidas
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } lista
       *[other] { $count } listas
    }
matches-checked-now = comprobado hace un momento
matches-checked-minutes =
    { $count ->
        [one] comprobado hace { $count } minuto
       *[other] comprobado hace { $count } minutos
    }
matches-checked-hours =
    { $count ->
        [one] comprobado hace { $count } hora
       *[other] comprobado hace { $count } horas
    }
matches-col-result = Resultado
matches-col-state = Estado
matches-empty-filtered = Ninguna partida coincide con estos filtros.

## A row

matches-unknown = Partida desconocida
matches-result-won = Victoria
matches-result-lost = Derrota
matches-result-draw = Empate
matches-result-teams = Resultado por equipos: no jugaste
matches-replay = Repetición
matches-state-queued = En cola
matches-state-reading = Leyendo
matches-state-copying = Copiando
matches-state-ready = Lista
matches-state-not-yours = No es tu partida
matches-state-gone = Demo no encontrada
matches-state-failed = No se puede leer
matches-note-queued = La demo se leerá cuando le toque.
matches-note-reading = La demo se está leyendo en este ordenador.
matches-note-not-yours = No jugaste esta partida. La repetición funciona, pero tus estadísticas no cuentan.
matches-note-gone = El archivo de la demo ya no está en el disco.
matches-rounds =
    { $count ->
        [one] { $count } ronda
       *[other] { $count } rondas
    }
matches-demo-kept = demo guardada ({ $size })
matches-demo-in-place = demo leída en su ubicación
matches-failed-unreadable = Creada con una versión más reciente del juego o dañada. Actualiza el launcher: la demo se conserva y se volverá a leer tras la actualización.
matches-failed-unknown-build = Creada con una versión del juego que este launcher aún no conoce. Actualiza el launcher.
matches-failed-truncated = La demo está incompleta. Puede que aún se estuviera descargando o grabando.
matches-failed-not-a-demo = Este archivo no es una demo de CS2.
matches-failed-csgo = Es una demo de CS:GO. Solo se pueden leer demos de CS2.
matches-failed-no-rounds = La demo no contiene ninguna ronda jugada.
matches-failed-io = No se ha podido leer el archivo de la demo del disco.
matches-forget = Quitar de la lista
matches-forget-note = La partida y sus notas se eliminan de este ordenador. Una demo que esté fuera de la carpeta del launcher se queda donde está.
matches-forget-confirm = ¿Quitar esta partida?

## A match without a demo: how to get it

matches-state-no-demo = Sin demo
matches-note-no-demo-faceit = Descarga la demo desde la sala de la partida en FACEIT.
matches-note-no-demo-faceit-drop = Después, arrástrala a esta ventana.
matches-note-no-demo-valve = Valve ya no ofrece esta demo. Aún puedes descargarla en CS2 mientras siga disponible allí.
matches-found-on = encontrada el { $date }
matches-room = Sala de la partida
matches-get = Cómo conseguir la demo
matches-get-region = Región
matches-get-game = En CS2
matches-get-step-watch = Abre Ver en el menú principal del juego.
matches-get-step-yours = Elige Tus partidas.
matches-get-step-download = Busca esta partida y pulsa el botón de descarga.
matches-get-game-note = El launcher encuentra solo la demo descargada.
matches-get-console = Desde la consola
matches-get-console-note = Pega este comando en la consola de CS2:
matches-copy = Copiar
matches-copied = Copiado
matches-copy-failed = No se ha podido copiar
matches-reported-unknown = El servicio no puede saber si se han encontrado todas tus partidas.
matches-reported-newest = Solo se han encontrado tus partidas más recientes.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Almacenamiento
matches-storage-kept = ocupados
matches-storage-of = de
matches-storage-unlimited = sin límite
matches-storage-change = Cambiar
matches-settings-budget = Espacio para demos
matches-settings-budget-note = Cuando las demos ocupan más, se eliminan primero las más antiguas. Sus partidas siguen en la lista.
matches-settings-downloads = Buscar demos en la carpeta de descargas
matches-settings-save = Guardar

## The empty list

matches-empty-eyebrow = // partidas
matches-empty-title = Todavía no hay partidas
matches-way-valve-title = Historial de partidas de Valve
matches-way-valve = Vincula tu historial y tus partidas de Premier, competitivas y Wingman aparecerán aquí solas.
matches-way-valve-where = Vincular en Cuentas vinculadas
matches-way-faceit-title = FACEIT
matches-way-faceit = Vincula FACEIT y descarga las demos desde las salas de las partidas.
matches-way-faceit-manage = Gestionar FACEIT
matches-way-file-title = Un archivo de demo
matches-way-file = Abre un archivo .dem de este ordenador. Las demos descargadas en CS2 se detectan automáticamente.
matches-drop-title = Suelta la demo aquí
matches-drop-also = También puedes arrastrar archivos de demo a esta ventana en cualquier momento.

## The file dialog

matches-dialog-title = Abrir una demo de CS2
matches-dialog-filter = Demos de CS2
matches-dialog-accept = Abrir

## Messages after an action

flash-matches-scanned = Se han encontrado demos nuevas. Se están leyendo.
flash-matches-scanned-none = No se han encontrado demos nuevas.
flash-matches-settings-saved = Ajustes guardados.
flash-error-matches-settings = No se han podido guardar los ajustes.
flash-matches-forgotten = Partida quitada.
flash-error-matches-not-a-demo = Este archivo no es una demo de CS2.

## Overlays: the player's places on a map across matches

overlays-title = Overlays
overlays-lead = Dónde mueres, dónde consigues bajas y dónde caen tus granadas, en todas las partidas leídas en este ordenador.
overlays-side = Bando
overlays-side-both = Ambos
overlays-layers = Capas
overlays-deaths = Muertes
overlays-kills = Bajas
overlays-canvas = El mapa visto desde arriba con tus posiciones
overlays-loading = Cargando…
overlays-load-failed = No se han podido cargar los overlays.
overlays-none = Ninguna de tus posiciones en este mapa con este bando.
overlays-no-radar = Tu instalación de CS2 no tiene radar para este mapa. Las posiciones se dibujan sobre una cuadrícula.
overlays-hint = Haz clic en una marca para abrir la repetición 3{ "\u00A0" }s antes de ese momento. La rueda del ratón hace zoom y al arrastrar se mueve el mapa.
overlays-empty-title = Aún no hay partidas leídas
overlays-empty = Los overlays se crean a partir de las partidas cuyas demos ha leído el launcher. Abre una demo en Partidas.
overlays-skipped =
    { $count ->
        [one] Se omite { $count } partida en la que no juegas.
       *[other] Se omiten { $count } partidas en las que no juegas.
    }
overlays-left-out =
    { $count ->
        [one] Se muestran las 200 partidas más recientes; se omite { $count } más antigua.
       *[other] Se muestran las 200 partidas más recientes; se omiten { $count } más antiguas.
    }
overlays-mark-deaths = Tu muerte · ronda { $n }
overlays-mark-kills = Tu baja · ronda { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · ronda { $n }
overlays-kills-title = Dónde estaban los jugadores que eliminaste
overlays-kind-smoke = Granada de humo
overlays-kind-flash = Granada cegadora
overlays-kind-he = Granada explosiva
overlays-kind-fire = Cóctel molotov
overlays-kind-decoy = Señuelo

## Demo downloads

matches-download = Descargar la demo
matches-download-again = Volver a descargar
matches-download-resume = Reanudar la descarga
matches-download-cancel = Cancelar
matches-state-resolving = Buscando la demo
matches-state-downloading = Descargando { $percent }{ "\u00A0" }%
matches-state-downloading-size = Descargando { $size }
matches-state-checking = Comprobando
matches-state-download-stopped = Descarga interrumpida
matches-state-download-damaged = Demo dañada
matches-state-source-gone = Demo ya no disponible
matches-note-download-kept = { $received } de { $total } guardados; la descarga continuará desde ahí.
matches-note-resolving-long = Encontrar la demo está tardando más de lo habitual.
matches-note-valve-keeps = Valve solo guarda las demos unas semanas.
matches-note-valve-keeps-until = Valve guarda esta demo hasta aproximadamente el { $date }.
matches-note-source-gone-valve = Valve ya no ofrece esta demo.
matches-note-download-quota = Hoy ya has descargado muchas demos. Vuelve a intentarlo mañana.
matches-note-download-busy = El servicio está ocupado. Vuelve a intentarlo en un momento.
matches-note-download-unavailable = La demo no se puede descargar en este momento.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = La conexión falló o se cortó antes de que llegara la demo completa. Vuelve a intentarlo en un momento.
matches-note-stopped-too-large = La demo es más grande de lo que admite el launcher.
matches-note-stopped-io = No se ha podido guardar la demo en este ordenador.
