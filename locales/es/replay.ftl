# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: informal ("tú")

## The page's frame

replay-your-team = Tu equipo
replay-opponents = Rivales
replay-team-a = Equipo A
replay-team-b = Equipo B
replay-score-label = Marcador
replay-radar = Radar del mapa
replay-back-to-matches = Volver a las partidas
replay-loading = Cargando la ronda…
replay-load-failed = No se ha podido cargar la ronda.
replay-no-radar = Tu instalación de CS2 no tiene radar para este mapa. La repetición se dibuja sobre una cuadrícula.
replay-canvas-loading = Cargando el mapa…
replay-canvas = Ronda { $n } vista desde arriba

## A match that cannot be played yet

replay-queued-title = Esperando a ser leída…
replay-reading-title = Leyendo la demo…
replay-reading-note = Se lee en este ordenador. No se sube nada.
replay-failed-title = Esta demo no se puede leer

## The radar's tools

replay-show-label = Mostrar
replay-names = Nombres
replay-names-title = Mostrar los nombres de los jugadores
replay-view = Campos de visión
replay-view-short = Visión
replay-view-title = Mostrar hacia dónde miran los jugadores
replay-trails = Rastros
replay-shots = Disparos
replay-tools-label = Herramientas
replay-draw = Dibujar
replay-draw-title = Dibujar sobre el radar
replay-clear = Borrar
replay-clear-title = Borrar el dibujo
replay-zoom-out = Alejar
replay-zoom-in = Acercar
replay-zoom-reset = Mapa completo
replay-zoom-reset-title = Mostrar todo el mapa
replay-level-upper = Nivel superior
replay-level-lower = Nivel inferior

## The team panels and the header

replay-you = tú
replay-alive = { $alive }/{ $total } con vida
replay-died-at = muerte a las { $time }
replay-steered-by = controlado por { $name }
replay-away = desconectado
replay-health = Salud { $hp }
replay-armor = Chaleco
replay-armor-helmet = Chaleco y casco
replay-kit = Kit de desactivación
replay-kit-title = Kit para desactivar la bomba
replay-bomb-carried = Lleva la bomba
replay-kind-smoke = Granada de humo
replay-kind-flash = Granada cegadora
replay-kind-he = Granada explosiva
replay-kind-fire = Cóctel molotov
replay-kind-decoy = Señuelo
replay-round-n = Ronda { $n }
replay-freeze = Tiempo de compra
replay-bomb-planted = Bomba plantada
replay-round-over = Fin de la ronda
replay-paused = En pausa

## The kill feed

replay-kills = Bajas
replay-kills-last = Últimas bajas
replay-headshot = Disparo a la cabeza
replay-wallbang = A través de la pared
replay-through-smoke = A través del humo
replay-noscope = Sin mira
replay-attacker-blind = Tirador cegado

## The rounds bar

replay-rounds = Rondas
replay-sides-swap = Los equipos cambian de bando
replay-overtime = Prórroga { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Ronda { $n }: ganada, { $reason }
replay-cell-lost = Ronda { $n }: perdida, { $reason }
replay-cell-team = Ronda { $n }: gana { $team }, { $reason }
replay-cell-unknown = Ronda { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = eliminación
replay-reason-bomb = explosión de la bomba
replay-reason-defuse = bomba desactivada
replay-reason-time = tiempo agotado
replay-reason-other = otro motivo
replay-buy-eco = ronda de ahorro
replay-buy-force = compra forzada
replay-buy-full = compra completa
replay-buy-pistol = ronda de pistolas

## The timeline

replay-timeline = Cronología
replay-seek = Posición en la ronda
replay-lane-markers = Momentos clave
replay-lane-clock = Reloj de la ronda
replay-tl-planted = Bomba plantada
replay-tl-defuse = Desactivación iniciada
replay-tl-defused = Bomba desactivada
replay-tl-exploded = Bomba explotada
replay-copy = Copiar el comando
replay-copied = Copiado
replay-copy-failed = No se ha podido copiar
replay-copy-note = Pégalo en la consola de CS2 para ir a este momento de la demo.
replay-copy-needs = La demo debe estar en la carpeta de repeticiones del juego.
replay-marker-untraded_death = Muerte sin intercambio
replay-marker-team_flash = Cegar a un compañero
replay-marker-died_with_grenades = Muerte con granadas sin usar
replay-marker-lost_advantage = Ronda perdida con ventaja numérica

## The controls

replay-controls = Controles de la repetición
replay-playback = Reproducción
replay-play = Reproducir
replay-pause = Pausar
replay-prev-round = Ronda anterior
replay-next-round = Ronda siguiente
replay-prev-kill = Baja anterior
replay-next-kill = Baja siguiente
replay-step-back = Paso atrás
replay-step-forward = Paso adelante
replay-speed = Velocidad
replay-follow = Seguir
replay-follow-none = A nadie
replay-key-play = Reproducir / pausa
replay-key-step = Paso
replay-key-follow = Seguir
replay-key-all = Todas las teclas

## The list of keys

replay-keys-title = Atajos de teclado
replay-keys-play = Reproducir o pausar
replay-keys-step = Paso atrás o adelante
replay-keys-sample = Avanzar una muestra
replay-keys-speed = Más lento o más rápido
replay-keys-round = Ronda anterior o siguiente
replay-keys-kill = Baja anterior o siguiente
replay-keys-follow = Seguir a un jugador
replay-keys-unfollow = Dejar de seguir
replay-keys-draw = Dibujar sobre el radar
replay-keys-zoom = Acercar, alejar o mostrar todo el mapa
replay-keys-help = Mostrar esta lista
replay-keys-close = Cerrar

## Markers and notes

replay-side-box = Momentos y notas
replay-review = Análisis
replay-review-title = Momentos que merece la pena revisar
replay-review-none = No hay nada que revisar en esta partida.
replay-note = Nota
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Abrir el momento siguiente

## Notes

replay-note-add-title = Añadir una nota en este momento
replay-note-at = Nota en la ronda { $n }, { $time }
replay-note-text = Texto de la nota
replay-note-drawing = El dibujo sobre el radar se guarda con la nota.
replay-note-local = Las notas se quedan en este ordenador.
replay-note-save = Guardar la nota
replay-note-cancel = Cancelar
replay-note-close = Cerrar
replay-note-delete = Eliminar
replay-note-delete-sure = ¿Eliminar definitivamente?
replay-note-delete-failed = No se ha podido eliminar
replay-note-error = No se ha podido guardar la nota. Vuelve a intentarlo.
replay-note-error-empty = Escribe algo o dibuja algo sobre el radar.
replay-note-error-text = Una nota admite 500 caracteres como máximo.
replay-note-error-too_many = Esta partida ya tiene 200 notas. Elimina una para añadir otra.
replay-note-error-strokes = Demasiado dibujo para una nota. Borra una parte y vuelve a intentarlo.
replay-keys-note = Añadir una nota

## Team view

replay-team-view = Vista del equipo
replay-team-view-short = Equipo
replay-team-view-title = Mostrar solo lo que vio tu equipo
replay-keys-team = Activar o desactivar la vista del equipo

## From the replay to the arena editor and to the game

replay-practise = Practicar esta ronda
replay-practise-short = Practicar
replay-practise-title = Abrir esta ronda en el editor de arenas
replay-lineup = Convertirlo en un lineup
replay-lineup-title = Abrir este lanzamiento en el editor de arenas
replay-practise-starting = Iniciando el editor de arenas…
replay-practise-started = El editor de arenas se está abriendo. Leer la demo lleva un momento.
replay-practise-error = No se ha podido iniciar el editor de arenas. Vuelve a intentarlo.
replay-practise-error-match = Esta partida ya no está en la biblioteca.
replay-practise-error-demo-gone = La demo de esta partida ya no está en el disco. Vuelve a añadirla para practicar con ella.
replay-practise-error-demo = No se ha podido preparar la demo para el editor de arenas.
replay-practise-error-round = La partida no tiene esa ronda.
replay-practise-error-player = No se puede jugar con este jugador.
replay-practise-error-grenade = La ronda no tiene esa granada.
replay-game = En el juego
replay-game-title = Ver este momento en el juego
replay-game-heading = Ver en CS2
replay-game-lead = Copia el comando y pégalo en la consola de CS2. El juego abrirá la demo en este momento.
replay-game-copy = Copiar el comando
