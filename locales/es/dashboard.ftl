# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: informal ("tú")

## Messages after a redirect

flash-creator-connected = Cuenta vinculada.
flash-creator-disconnected = Cuenta desvinculada.
flash-creator-applied = Solicitud enviada. Te comunicaremos nuestra decisión.
flash-tickets-sent = Solicitud enviada. Verás la respuesta aquí.
flash-tickets-sent-without-files = Solicitud enviada sin archivos: los adjuntos están desactivados en este momento.
flash-tickets-answered = Respuesta enviada.
flash-lesson-completed = Lección marcada como completada.
flash-error-lesson-progress = No se ha podido guardar el progreso. Vuelve a intentarlo.
flash-error-creator-cancelled = Se ha cancelado la vinculación de la cuenta.
flash-error-creator-state = La sesión de vinculación ha caducado o procede de otro navegador. Vuelve a intentarlo.
flash-error-creator-taken = Esta cuenta ya está vinculada a otro jugador de qorva.
flash-error-creator-scope = No has concedido el acceso necesario para leer las estadísticas de tu canal. Vuelve a intentarlo y acepta todos los permisos.
flash-error-creator-platform = La plataforma no responde en este momento o aún no está disponible. Inténtalo más tarde.
flash-faceit-connected = Cuenta de FACEIT vinculada. Tus primeras partidas aparecerán en unos minutos.
flash-faceit-disconnected = Cuenta de FACEIT desvinculada. Se han eliminado las partidas sincronizadas.
flash-error-faceit-not-found = No hemos encontrado ninguna cuenta de FACEIT vinculada a tu cuenta de Steam. En FACEIT, abre los ajustes de conexiones, vincula esta cuenta de Steam y vuelve a intentarlo.
flash-error-faceit-taken = Esta cuenta de FACEIT ya está vinculada a otra cuenta de qorva.
flash-error-faceit-already-linked = Ya tienes una cuenta de FACEIT vinculada.
flash-error-faceit-upstream = FACEIT no responde en este momento. Vuelve a intentarlo en breve.
flash-error-faceit-unavailable = La vinculación con FACEIT no está disponible temporalmente.
flash-valve-connected = Historial de partidas de Valve vinculado. Tus primeras partidas aparecerán en unos minutos.
flash-valve-disconnected = Historial de partidas de Valve desvinculado. Ambos códigos se han eliminado de nuestros servidores.
flash-team-link-created = Nuevo enlace listo.
flash-team-link-deleted = Enlace desactivado.
flash-team-member-removed = Miembro eliminado del equipo.
flash-team-left = Has salido del equipo.
flash-team-joined = Te has unido al equipo.
flash-team-renamed = Nombre del equipo guardado.
flash-team-role-changed = Rol cambiado.
flash-team-handed-over = Equipo transferido.
flash-team-set-copied = Serie copiada en la biblioteca del equipo.
flash-team-arena-copied = Arena copiada en la biblioteca del equipo.
flash-arena-copied-out = Arena copiada en tus arenas.

## Player dashboard

dashboard-title = Panel
dashboard-overview-eyebrow = // resumen
dashboard-overview-heading = ¿Listo para entrenar?
dashboard-steam-id = ID de Steam
dashboard-steam-profile = Perfil de Steam
dashboard-soon = próximamente

## Player dashboard: sections under construction

section-soon-title = Esta sección está en construcción
section-soon-lead = Estamos trabajando en ella. Vuelve pronto: anunciaremos el lanzamiento en tus notificaciones.
section-soon-back = Volver al panel
lead-matchmaking = Partidas rápidas 5 contra 5 frente a jugadores de nivel parecido, en nuestros servidores.
lead-coach = El entrenador compara tus estadísticas con la media de tu rango y te sugiere qué practicar.
lead-matches = Tus partidas de este ordenador, del historial de Valve y de FACEIT, con una repetición 2D de cada ronda.
lead-sessions = El registro de tus sesiones de entrenamiento: qué has practicado, durante cuánto tiempo y con qué resultado.
lead-community = Series, arenas y lineups publicados por los jugadores.
lead-arenas = Todas las arenas publicadas, del equipo y de la comunidad, primero las mejor valoradas.
lead-sets = Series oficiales de arenas, ordenadas por el equipo de qorva.
lead-lineups = Lineups de granadas para cada mapa, con el lanzamiento mostrado en el radar.
lead-my-sets = Las series que has creado y las que has guardado.
lead-leaderboards = Las mejores puntuaciones de los modos de entrenamiento, semanales y de toda la temporada.
lead-academy = Cursos y lecciones sobre mecánicas, granadas y juego en equipo.
lead-bootcamp = Programas de entrenamiento de varios días con un plan para cada día.
lead-guide = Cómo funciona el launcher, paso a paso.
lead-support = Respuestas a las preguntas frecuentes y formas de contactar con nosotros.
lead-tickets = Tus preguntas y avisos al equipo de Velmora, con sus respuestas.
lead-connections = Las cuentas vinculadas a tu perfil de qorva.
lead-privacy = Tu historial de consentimientos, el consentimiento de marketing y la eliminación de la cuenta.
lead-team = Invita a tu equipo, comparte lineups y entrenad juntos.

## Player dashboard: overview

coach-title = Entrenador de qorva
coach-about = Sobre el Entrenador
coach-sample = Datos de ejemplo
coach-strafe = Contrastrafe
coach-spotted = Precisión tras detectar
coach-recoil = Control del retroceso
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Tu media en esta categoría es
coach-better = mejor en
coach-worse = peor en
coach-tail = que la media de tu rango.
coach-keep = Para mantener o mejorar este resultado, juega la serie de ejercicios preparada.
coach-practice = Practicar ahora
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Tu media
coach-target = Media del rango
coach-chart = Gráfico de las diez últimas sesiones: tu media y la media de tu rango
dashboard-sets-title = Series oficiales
dashboard-sets-all = Todas las series
news-title = Novedades
news-tag-blog = Artículo
news-tag-new = Nuevo
news-tag-guide = Guía
news-crosshair-art = Miras de profesionales
news-crosshair-title = Las mejores miras de CS2 [2026]
news-crosshair-lead = Hay miras de todas las formas y tamaños, pero ¿cuál es la mejor? Hemos reunido las miras de los profesionales, te enseñamos a importarlas y te ayudamos a elegir la tuya.
news-crosshair-action = Leer más
news-team-art = Entrena con tu equipo
news-team-title = Invita a tus amigos a qorva
news-team-lead = Entrenad juntos: una biblioteca de lineups compartida por todo el equipo y un servidor propio para cada jugador.
news-team-action = Invitar a amigos
news-changelog-art = Registro de cambios
news-changelog-date = Noviembre de 2026
news-changelog-title = Registro de cambios — noviembre de 2026
news-changelog-lead = Un resumen de lo que hemos cambiado y añadido en las últimas semanas. Encontrarás todos los detalles en la entrada del blog.
news-changelog-action = Leer
news-lineups-art = Vista previa de la trayectoria
news-lineups-title = Cómo practicar lineups de granadas
news-lineups-lead = Un vídeo paso a paso: cómo encontrar un lineup en la biblioteca, comprobar la trayectoria de la granada en tu propio servidor y guardarlo en tu colección.
news-lineups-action = Ver

## Profile

profile-title = Perfil
profile-email-title = Correo electrónico
profile-email-current = Dirección actual
profile-email-none = Sin dirección de correo
profile-email-pending = Pendiente de confirmación
profile-email-new = Nueva dirección de correo
profile-current-password = Contraseña actual
profile-email-submit = Enviar enlace de confirmación

## Creator programme

creator-title = Programa de creadores
creator-lead = Los creadores de CS2 con una audiencia suficientemente grande reciben su propio código de referido. Los nuevos jugadores que lo usan obtienen una recompensa, y tú también.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] suscriptor
       *[other] suscriptores
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] seguidor
       *[other] seguidores
    }
creator-code-title = Tu código de referido
creator-code = Código
creator-link = Enlace para compartir
creator-link-hint = Selecciona y copia el enlace. Las cuentas creadas con el enlace o con tu código obtienen un descuento.
creator-referrals-total = Cuentas referidas
creator-referrals-30d = Últimos 30 días
creator-chart-label = Cuentas referidas en los últimos 30 días
# Followed by a date.
creator-below-threshold = Tus canales están por debajo del umbral desde el
creator-below-threshold-hint = Tras el periodo de gracia, un administrador puede retirarte el estado de creador.
creator-platforms-title = Tus canales
creator-threshold = Umbral
creator-meets = Alcanza el umbral
creator-below = Por debajo del umbral
creator-reauth = La plataforma ya no acepta nuestro acceso. Vuelve a vincularla para mantener los datos al día.
# Followed by the date of the last figure.
creator-refreshed = Actualizado el
creator-reconnect = Volver a vincular
creator-disconnect = Desvincular
creator-not-connected = Sin vincular.
# Followed by the platform's name.
creator-connect = Vincular
creator-unavailable = Próximamente
creator-application-title = Solicitud
# Followed by the proposed code.
creator-pending = Tu solicitud está pendiente de decisión. Código propuesto:
creator-approved = Formas parte del programa de creadores. ¡Gracias!
# Followed by the reason.
creator-rejected = Tu solicitud ha sido rechazada. Motivo:
# Followed by the reason.
creator-revoked = Se te ha retirado el estado de creador. Motivo:
creator-apply-code = Código propuesto
creator-apply-code-hint = De 3 a 20 letras o cifras, por ejemplo el nombre de tu canal. Un administrador puede cambiarlo.
creator-apply-message = Mensaje para el administrador (opcional)
creator-apply-submit = Enviar solicitud
creator-not-eligible = Para solicitarlo, vincula una cuenta que alcance el umbral (suscripciones de pago en Twitch o Kick, o seguidores en TikTok).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }{ "\u00A0" }% de descuento en el primer pago
       *[other] { $percent }{ "\u00A0" }% de descuento en los { $payments } primeros pagos
    }
creator-referred-discount = Lo que reciben los jugadores referidos

## Player dashboard: connected accounts

connections-title = Cuentas vinculadas
connections-steam-title = Steam
connections-steam-id = ID de Steam
connections-steam-open = Abrir perfil
connections-steam-note = La cuenta con la que inicias sesión. No se puede desvincular.
connections-faceit-title = FACEIT
connections-faceit-lead = Vincularemos la cuenta de FACEIT asociada a tu cuenta de Steam
connections-faceit-lead-after = Tus partidas y estadísticas aparecerán en la pestaña de estadísticas.
connections-faceit-connect = Vincular FACEIT
connections-faceit-soon = Próximamente
connections-faceit-unavailable = La vinculación con FACEIT estará disponible pronto.
connections-faceit-error = No hemos podido comprobar tu vinculación con FACEIT. Actualiza la página en un momento.
connections-faceit-level = Nivel { $level } · { $elo } ELO
connections-faceit-synced = Sincronizado
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] partida
       *[other] partidas
    }
# Followed by a date.
connections-faceit-last = última sincronización
connections-faceit-syncing = Primera sincronización en curso. Las partidas aparecerán en unos minutos.
connections-faceit-disconnect = Desvincular
connections-faceit-disconnect-note = Se eliminarán las partidas sincronizadas.
connections-faceit-steam-mismatch = Tu cuenta de FACEIT ya no está asociada a tu cuenta de Steam. Desvincúlala y vuelve a vincularla.
connections-faceit-not-found = Ya no encontramos esta cuenta en FACEIT. Desvincúlala y vuelve a vincularla.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Historial de partidas de Valve
connections-valve-pill-none = Sin vincular
connections-valve-pill-syncing = Primera comprobación
connections-valve-pill-active = Activo
connections-valve-pill-attention = Requiere atención
connections-valve-lead = Permite que el launcher encuentre por sí solo tus partidas de Premier, competitivas y Wingman. Das dos códigos de Steam una sola vez. Nunca te pedimos la contraseña de Steam.
connections-valve-auth-code = Código de autenticación del juego
connections-valve-share-code = Código para compartir de tu última partida
connections-valve-help = ¿Dónde los encuentro? (abre la ayuda de Steam)
connections-valve-connect = Vincular
connections-valve-unavailable = La vinculación del historial de partidas de Valve estará disponible pronto.
connections-valve-error = No hemos podido comprobar la vinculación de tu historial de partidas de Valve. Actualiza la página en un momento.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] partida encontrada
       *[other] partidas encontradas
    }
connections-valve-syncing = Primera comprobación en curso. Las partidas aparecerán en unos minutos.
connections-valve-checked-now = Comprobado hace un momento
connections-valve-checked-minutes =
    { $count ->
        [one] Comprobado hace { $count } minuto
       *[other] Comprobado hace { $count } minutos
    }
connections-valve-checked-hours =
    { $count ->
        [one] Comprobado hace { $count } hora
       *[other] Comprobado hace { $count } horas
    }
connections-valve-checked-date = Última comprobación: { $date }
connections-valve-disconnect = Desvincular
connections-valve-disconnect-note = Ambos códigos se eliminan de nuestros servidores. Las partidas que ya están en este ordenador se conservan.
connections-valve-code-rejected = Steam ha rechazado el código de autenticación. Genera uno nuevo y vuelve a vincular.
connections-valve-share-code-expired = El código para compartir que tenemos tiene más de un mes y Steam ya no lo acepta. Indica el código de tu partida más reciente.
connections-valve-kept =
    { $count ->
        [one] La { $count } partida encontrada hasta ahora sigue en tu lista. Las nuevas volverán a aparecer cuando la vinculación funcione.
       *[other] Las { $count } partidas encontradas hasta ahora siguen en tu lista. Las nuevas volverán a aparecer cuando la vinculación funcione.
    }

## Player dashboard: team

team-title = Equipo
team-invite-link-label = Enlace de invitación
team-member-remove = Quitar del equipo
team-leave-link = Salir del equipo
team-link-generate-new = Nuevo enlace
team-link-disable = Desactivar el enlace
team-link-create = Crear enlace
team-full-note = No quedan plazas: este enlace no admitirá a nadie nuevo
team-no-team-title = Aún no tienes equipo
team-no-team-lead = Entrena con tus amigos y compartid una misma biblioteca de lineups. Pide un enlace de invitación al propietario de tu equipo.
team-confirm-remove-title = Quitar a un miembro
team-confirm-remove-prompt = ¿Seguro que quieres quitar a { $name } del equipo?
team-confirm-remove-submit = Quitar miembro
team-confirm-leave-title = Salir del equipo
team-confirm-leave-prompt = ¿Seguro que quieres salir del equipo { $team }? Perderás el acceso a su biblioteca. Lo que hayas añadido se queda en el equipo.
team-confirm-leave-submit = Salir del equipo
team-confirm-cancel = Cancelar
team-unnamed = Equipo de { $owner }
team-active-badge = Activo
team-paused-badge = En pausa
team-state-paused = Este equipo está en pausa. Su biblioteca se puede consultar, pero no se puede añadir nada hasta que vuelva a estar activo.
team-stat-seats = Plazas
team-stat-roster = Plantilla
team-stat-arenas = Arenas
team-stat-sets = Series
team-tab-members = Miembros
team-tab-sets = Series
team-tab-arenas = Arenas del equipo
team-tab-lineups = Lineups de granadas
team-choose = Equipo
team-choose-submit = Mostrar
team-library-empty = La biblioteca del equipo está vacía. Copia en ella una de tus series o arenas, o crea aquí una serie nueva.
team-set-new = Nueva serie
team-seats-label = { $taken } de { $total } plazas ocupadas
team-name-label = Nombre del equipo
team-name-hint = De 2 a 32 caracteres. Deja el campo vacío para quitar el nombre; el equipo se llamará entonces «{ $fallback }».
team-name-save = Guardar el nombre
team-role-player = Jugador
team-role-coach = Entrenador
team-col-player = Jugador
team-col-role = Rol
team-col-since = En el equipo desde
team-col-actions = Acciones
team-free-seat = Plaza libre
team-member-owner-badge = Propietario
team-member-you = Tú
team-member-menu = Acciones: { $name }
team-member-role-link = Cambiar el rol
team-member-hand-over = Transferir el equipo
team-seat-title = Tu plaza
team-link-hint = Quien abra este enlace se une al equipo mientras quede una plaza libre. Un enlace nuevo desactiva el anterior.
team-link-copy = Copiar el enlace
team-role-label = Rol
team-role-title = Rol de { $name }
team-role-player-hint = Modifica y elimina lo que ha añadido a la biblioteca del equipo.
team-role-coach-hint = El cuerpo técnico del equipo, analistas y mánager incluidos. Modifica y elimina todo lo de la biblioteca del equipo.
team-role-hint = Cada miembro ocupa una plaza, sea cual sea su rol.
team-role-save = Guardar el rol
team-confirm-hand-over-title = Transferir el equipo
team-confirm-hand-over-prompt = ¿Seguro que quieres transferir el equipo { $team } a { $name }? Gestionará la plantilla, el nombre y el enlace de invitación. Tú sigues en el equipo.
team-confirm-hand-over-submit = Transferir

## Join team

team-join-title = Unirse al equipo
team-join-owner-label = Propietario
team-join-seats-label = Plazas libres
team-join-submit = Unirme
team-join-own = Este es tu equipo
team-join-already-member = Ya eres miembro de este equipo
team-join-full = El equipo está completo
team-join-inactive = El enlace está inactivo: pide uno nuevo al propietario
team-join-goto-team = Ir al equipo
team-join-team-label = Equipo
team-join-notice-title = Antes de unirte
team-join-notice-members = Los miembros del equipo verán tu nombre, tu foto de Steam, tu rol y el día en que te uniste.
team-join-notice-library = Lo que añadas a la biblioteca del equipo se queda en el equipo.
team-join-notice-leaving = Si sales del equipo o su propietario te quita, pierdes el acceso a su biblioteca.
team-join-update-needed = Este equipo necesita un launcher más reciente. Actualiza el launcher y vuelve a abrir el enlace.
