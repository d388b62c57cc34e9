# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: informal ("tú")

## The filter bar

filters-label = Filtros de la lista
filters-search = Buscar
filters-map = Mapa
filters-map-all = Todos los mapas
filters-category = Categoría
filters-unavailable = Los filtros no están disponibles por ahora: el servidor no los ha enviado.
filters-more = Más filtros
filters-tag = Etiquetas
filters-sort = Orden
filters-sort-recommended = Recomendadas
filters-sort-popular = Más guardadas
filters-sort-newest = Más recientes
filters-sort-name = Nombre
filters-apply = Aplicar
filters-clear = Borrar filtros

## The Play button

play-soon = Pronto podrás jugar desde el launcher.
play-failed = No se ha podido iniciar el juego. Vuelve a intentarlo.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } serie
       *[other] { $count } series
    }
sets-empty = Aquí todavía no hay series.
sets-empty-filtered = Ninguna serie coincide con estos filtros.
sets-page = Página { $page } de { $pages }
sets-prev = Anterior
sets-next = Siguiente
sets-pager = Páginas de la lista
community-build = Crear tu propia serie
community-tab-sets = Series
community-tab-arenas = Arenas de la comunidad
community-tab-lineups = Lineups de granadas

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arena en la serie
       *[other] { $count } arenas en la serie
    }
set-saves =
    { $count ->
        [one] Guardada { $count } vez
       *[other] Guardada { $count } veces
    }
set-by = De { $name }
set-added-by = añadida por { $name }
set-official = Oficial
set-yours = Tu serie
arena-yours = Tuya
set-edit = Editar
set-private = Privada
set-published = Publicada
set-changes-required = Requiere cambios
set-play = Jugar
set-save = Guardar
set-saved = Guardada
set-unsave = Quitar de guardadas
set-copy = Hacer una copia
set-copy-name = { $name } (copia)
set-copy-to-team = Copiar en la biblioteca del equipo
arena-copy-to-team = Copiar en la biblioteca del equipo
arena-copy-to-mine = Copiar en mis arenas
set-empty-tile = Serie vacía
set-how-title = Cómo se juega
set-order-random = Arenas en orden aleatorio
set-order-fixed = Arenas en orden fijo
set-repeat =
    { $count ->
        [one] Cada arena debe superarse { $count } vez.
       *[other] Cada arena debe superarse { $count } veces.
    }
set-endless = Sin fin: vuelve a empezar tras la última arena.
set-skip =
    { $count ->
        [one] Una arena se salta tras { $count } intento fallido.
       *[other] Una arena se salta tras { $count } intentos fallidos.
    }
set-arenas-title = Arenas
set-arenas-none = Esta serie todavía no tiene arenas.
set-arenas-missing =
    { $count ->
        [one] { $count } arena de esta serie ya no está disponible.
       *[other] { $count } arenas de esta serie ya no están disponibles.
    }
set-arena-cleared = Superada
set-arena-not-cleared = No superada
set-arena-not-played = Sin jugar
set-arena-play = Jugar
set-arena-add = Añadir a una serie
set-arena-add-new = Nueva serie
set-flash-saved = Serie guardada. La encontrarás en Mis series.
set-flash-unsaved = Serie quitada de tus guardadas.
set-flash-copied = La copia está lista. Ahora es una serie privada tuya.
set-flash-created = Serie creada.
set-flash-arena-added = Arena añadida a la serie.
set-flash-arena-already = La arena ya está en esta serie.

## Search

search-title = Búsqueda
search-label = Buscar en el catálogo
search-placeholder = Series, arenas, lineups…
search-submit = Buscar
search-ask = Escribe lo que buscas.
search-heading = Resultados para «{ $q }»
search-none = No hay resultados para «{ $q }».
search-group-sets = Series
search-group-arenas = Arenas encontradas
search-group-lineups = Lineups de granadas
search-show-all = Ver todo
search-all-results = Todos los resultados
search-group-failed = No se ha podido cargar esta parte de los resultados.

## Lineups

lineups-practise = Practicar
lineups-arena = Arena «{ $name }»
lineups-count =
    { $count ->
        [one] { $count } lineup de granada
       *[other] { $count } lineups de granadas
    }
lineups-empty = Aquí todavía no hay lineups.
lineups-empty-filtered = Ningún lineup coincide con estos filtros.
lineups-grenade = Granada
lineups-grenade-all = Todas las granadas
lineups-throw = Lanzamiento
lineups-throw-all = Todos los lanzamientos
lineups-from = Procedencia
lineups-from-published = Oficiales y de la comunidad
lineups-from-official = Oficiales
lineups-from-community = Comunidad
lineups-from-mine = Míos
lineups-from-team = Equipo
lineups-map-view = Lanzamientos en el mapa
lineups-map-hint = El anillo indica desde dónde lanzas y el punto, dónde cae la granada. Haz clic en un lanzamiento para resaltarlo en la lista.
lineups-level-upper = Nivel superior
lineups-level-lower = Nivel inferior

## My sets

my-sets-built = Creadas por mí
my-sets-saved = Guardadas
my-sets-built-empty = Aún no has creado ninguna serie.
my-sets-saved-empty = Aún no has guardado ninguna serie.
my-sets-none-match = Ninguna de tus series coincide con estos filtros.
my-sets-new = Nueva serie
my-sets-new-name = Nombre de la serie
my-sets-create = Crear
my-sets-flash-deleted = Serie eliminada.

## The set builder

builder-view-page = Página de la serie
builder-find-title = Añadir arenas
builder-find-none = Ninguna arena coincide.
builder-find-section = Procedencia
builder-section-published = Oficiales y de la comunidad
builder-section-official = Oficiales
builder-section-community = Comunidad
builder-section-mine = Mis arenas
builder-section-team = Equipo
builder-category-all = Todas las categorías
builder-add = Añadir
builder-in-set = En la serie
builder-items-title = Arenas de la serie
builder-items-empty = La serie está vacía. Añade arenas de la lista de «Añadir arenas».
builder-map-changes =
    { $count ->
        [one] Con este orden se cambia de mapa { $count } vez.
       *[other] Con este orden se cambia de mapa { $count } veces.
    }
builder-group = Agrupar por mapa
builder-up = Subir
builder-down = Bajar
builder-remove = Quitar de la serie
builder-drag = Arrastra para reordenar
builder-arena-missing = Arena no disponible
builder-arena-blocked = Sin publicar
builder-settings-title = Nombre y modo de juego
builder-name = Nombre
builder-description = Descripción
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } de { $max } caracteres
    }
builder-random = Arenas en orden aleatorio
builder-repeat = Superaciones por arena
builder-endless = Sin fin: volver a empezar tras la última arena
builder-skip = Saltar una arena tras estos intentos fallidos (0 = nunca)
builder-save = Guardar
builder-publish-title = Publicación
builder-publish = Publicar
builder-unpublish = Retirar publicación
builder-publish-hint = Cualquier jugador puede encontrar una serie publicada. Solo puede incluir arenas publicadas.
builder-delete = Eliminar la serie
builder-delete-confirm = ¿Eliminar esta serie? No se puede deshacer.
builder-delete-yes = Sí, eliminar
builder-publish-blocked = La serie no se puede publicar: las arenas marcadas no están publicadas. Publícalas en el editor o quítalas de la serie.
builder-changes-required = La moderación ha retirado la publicación de esta serie. Modifícala antes de volver a publicarla.
builder-flash-saved = Guardado.
builder-flash-published = Serie publicada.
builder-flash-unpublished = Publicación de la serie retirada.
builder-error-name = El nombre tiene de 1 a 80 caracteres.
builder-error-description = La descripción tiene 280 caracteres como máximo.
builder-error-repeat = Escribe un número del 1 al 99.
builder-error-skip = Escribe un número del 0 al 99.

## Reports

report-open = Denunciar
report-title-set = Denunciar esta serie
report-title-arena = Denunciar esta arena
report-reason-impossible = Imposible de completar
report-reason-low_quality = Baja calidad
report-reason-offensive = Ofensivo
report-reason-wrong_category = Categoría incorrecta
report-note = Comentario (opcional)
report-send = Enviar la denuncia
report-sent = La denuncia se ha enviado. Gracias.

## Notices from staff

notice-title = Avisos de la moderación
notice-failed = Ahora mismo no se han podido cargar los avisos de la moderación.
notice-unpublished-arena = La moderación ha retirado la publicación de tu arena «{ $name }».
notice-unpublished-set = La moderación ha retirado la publicación de tu serie «{ $name }».
notice-deleted-arena = La moderación ha eliminado tu arena «{ $name }».
notice-deleted-set = La moderación ha eliminado tu serie «{ $name }».
notice-reason = Motivo: { $reason }
notice-arena-hint = Cambia la arena en el editor. Podrás volver a publicarla cuando haya cambiado.
notice-dismiss = Descartar
notice-dismiss-all = Descartar todos
notice-empty = No hay notificaciones nuevas
notice-bell =
    { $count ->
        [one] { $count } aviso nuevo de la moderación
       *[other] { $count } avisos nuevos de la moderación
    }

## Arenas

filters-sort-voted = Mejor valoradas
filters-sort-updated = Cambiadas recientemente
arenas-section = Sección
arenas-section-all = Todas
arenas-section-official = Oficiales
arenas-section-community = Comunidad
arenas-count =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arenas
    }
arenas-empty = Todavía no hay ninguna arena publicada.
arenas-empty-community = Los jugadores aún no han publicado ninguna arena.
arenas-empty-filtered = Ninguna arena coincide con estos filtros.
arena-lineups = Lineups de esta arena
arena-lineups-none = Esta arena no tiene lineups.
arena-sets = Series con esta arena
arena-sets-none = Ninguna serie publicada incluye todavía esta arena.
arena-sets-more =
    { $count ->
        [one] { $count } serie incluye esta arena
       *[other] { $count } series incluyen esta arena
    }

## Votes

vote-group = Tu voto
vote-up = Buena
vote-down = Mala
vote-up-hint = Votar a favor: está bien hecha
vote-down-hint = Votar en contra: hay que mejorarla
vote-withdraw = Tu voto: pulsa para retirarlo
vote-changed = Ha cambiado desde tu voto
vote-changed-set = Ha cambiado desde tu voto
vote-none = Todavía sin votos
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } voto
       *[other] { $share }{ "\u00A0" }% · { $count } votos
    }
vote-count =
    { $count ->
        [one] { $count } voto
       *[other] { $count } votos
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } por ciento de valoraciones positivas, { $count } voto
       *[other] { $share } por ciento de valoraciones positivas, { $count } votos
    }
vote-off-own-arena = No puedes votar tu propia arena
vote-off-own-set = No puedes votar tu propia serie
vote-off-not-played = Juega esta arena para votar
vote-off-not-played-set = Juega una de sus arenas para votar
search-sort-relevance = Relevancia

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Juego en acción
showcase-still-start = Inicio
showcase-still-overview = Desde arriba
showcase-still-view = Imagen { $n }
showcase-step-stand = Posición
showcase-step-aim = Apuntado
showcase-step-landing = Caída
showcase-alt-gameplay = La arena en acción
showcase-alt-start = La arena al empezar
showcase-alt-overview = La arena vista desde arriba
showcase-alt-stand = Posición: dónde colocarse
showcase-alt-aim = Apuntado: la vista del jugador al lanzar
showcase-alt-landing = Caída: dónde cae la granada
showcase-alt-lineup-gameplay = El lanzamiento en acción
# shot is one of showcase-shot-*.
showcase-gameplay-shot = En acción · { $shot }
showcase-shot-throw = lanzamiento
showcase-shot-flight = vuelo
showcase-shot-landing = caída
showcase-caption-solution = Grabación de la arena superada
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Los primeros { $shown }{ "\u00A0" }s de { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } baja
       *[other] { $count } bajas
    }
showcase-caption-level = Nivel de los bots: { $name }
showcase-difficulty-easy = fácil
showcase-difficulty-normal = medio
showcase-difficulty-hard = difícil
showcase-difficulty-expert = experto
showcase-difficulty-nightmare = pesadilla
showcase-difficulty-smart = astuto
showcase-caption-stills = Imágenes de la arena
showcase-caption-chapter = { $n } de { $count }
showcase-more = +{ $count }
showcase-caption-aim = Apunta al punto marcado y lanza.
showcase-preparing = Preparando las imágenes…
showcase-paused = Las imágenes se pausan mientras CS2 está abierto.
showcase-rendering = Renderizando…
showcase-no-install = Las imágenes necesitan CS2 en este ordenador.
showcase-no-map = Este mapa no está en tu instalación de CS2.
showcase-no-device = No se ha podido usar ninguna tarjeta gráfica para las imágenes.
showcase-failed = No se ha podido renderizar la imagen.
showcase-owner-no-solution = Graba en el editor una superación de esta arena para mostrar aquí cómo se juega.
showcase-landing-unchecked = caída aún sin comprobar
showcase-landing-by-hand = consulta la nota del lanzamiento
showcase-play = Reproducir el clip
showcase-pause = Pausar
showcase-fullscreen = Pantalla completa
showcase-time = Tiempo de juego

## A lineup's own page

lineup-fact-click = Botón
lineup-fact-arena = Arena de origen
lineup-click-left = Izquierdo
lineup-click-right = Derecho
lineup-click-both = Ambos
lineup-open-arena = Abrir la arena
lineup-others = Otros lineups de esta arena
lineup-on-map = En el mapa
