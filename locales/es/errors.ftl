# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: informal ("tú")

## Status pages

# Followed by the request's id.
status-request-id = ID de la solicitud:
status-home = Volver al inicio
status-not-found-title = Página no encontrada
status-not-found = La página que buscas no existe o se ha movido.
status-csrf-title = El formulario ha caducado
status-csrf = La página ha estado abierta demasiado tiempo o procede de otro sitio. Vuelve atrás, actualiza la página e inténtalo de nuevo.
status-unavailable-title = Servicio no disponible
status-unavailable = No podemos atender tu solicitud en este momento. Vuelve a intentarlo en un momento.
status-internal-title = Algo ha salido mal
status-internal = Se ha producido un error inesperado por nuestra parte. Vuelve a intentarlo en un momento.

## API errors

error-unknown = Algo ha salido mal. Vuelve a intentarlo.
error-internal = Se ha producido un error inesperado por nuestra parte. Vuelve a intentarlo en un momento.
error-rate_limited = Demasiados intentos. Vuelve a intentarlo en un momento.
error-rate_limited-retry =
    { $seconds ->
        [one] Demasiados intentos. Vuelve a intentarlo dentro de { $seconds } segundo.
       *[other] Demasiados intentos. Vuelve a intentarlo dentro de { $seconds } segundos.
    }
error-client-unknown_key = El servicio no reconoce este launcher. Actualiza el launcher.
error-auth-unauthenticated = Inicia sesión para continuar.
error-auth-banned = Esta cuenta está bloqueada.
error-auth-handoff_invalid = El enlace de inicio de sesión no es válido o ha caducado. Vuelve a iniciar sesión.
error-client-upgrade_required = Esta versión del launcher ya no es compatible. Actualiza el launcher.
error-steam-invalid_assertion = Steam no ha confirmado el inicio de sesión. Vuelve a intentarlo.
error-steam-replayed = Este inicio de sesión con Steam ya se ha usado. Vuelve a iniciar sesión.
error-steam-unavailable = Steam no responde en este momento. Inténtalo más tarde.
error-steam-ticket_expired = El inicio de sesión con Steam ha caducado. Vuelve a iniciar sesión.
error-steam-already_linked = Esta cuenta de Steam ya está vinculada a otra cuenta.
error-token-invalid = El enlace no es válido.
error-token-expired = El enlace ha caducado. Pide uno nuevo.
error-user-email_taken = Esta dirección ya está asignada a otra cuenta.
error-page-not_found = Esta página no existe.
error-validation-failed = Corrige los campos marcados.
error-display_name-length = El nombre visible debe tener entre 3 y 32 caracteres.
error-display_name-invalid = El nombre visible contiene caracteres no permitidos.
error-accept_terms-required = Acepta los términos del servicio para continuar.
error-email-invalid = Introduce una dirección de correo válida.
error-email-unchanged = Esta ya es tu dirección actual.
error-current_password-invalid = Tu contraseña actual no es correcta.
error-body-invalid = No se ha podido leer el formulario. Actualiza la página y vuelve a intentarlo.
error-locale-unavailable = Este idioma no está disponible.

## Creator programme

error-code-invalid = Un código tiene de 3 a 20 letras (A–Z, sin tildes) o cifras.
error-code-reserved = Este código no se puede usar. Elige otro.
error-code-taken = Este código ya está en uso. Elige otro.
error-message-length = Tu mensaje puede tener 500 caracteres como máximo.
error-creator-threshold_not_met = Ninguno de tus canales vinculados alcanza el umbral.
error-creator-already_applied = Ya has enviado una solicitud o ya formas parte del programa.
error-referral-code_not_found = No existe ese código de referido.
error-creator-scope_missing = No has concedido el acceso necesario para leer las estadísticas de tu canal.

## Content

error-lesson-not_found = Esta lección no existe o ya no está disponible.
error-course-not_found = Este curso no existe o ya no está disponible.
error-progress-empty = Todavía no hay progreso que guardar.

## The training catalogue

error-set-not_found = Esta serie no existe o ya no está disponible.
error-arena-not_found = Esta arena no existe o ya no está disponible.
error-set-not_owner = Esta serie no es tuya.
error-set-invalid = La serie contiene datos no válidos. Corrígelos y vuelve a intentarlo.
error-set-own = Es tu propia serie. Ya está en Mis series sin necesidad de guardarla.
error-set-unknown_arenas = La serie incluye arenas que no puede mostrar. Publícalas o quítalas de la serie.
error-arena-revision_moved_on = Esta arena ha cambiado mientras tanto. Actualiza la página y vuelve a intentarlo.
error-set-changes_required = La moderación ha retirado la publicación de esta serie. Modifícala antes de volver a publicarla.
error-arena-not_owner = Esta arena no es tuya.
error-arena-format_mismatch = Esta arena no se puede copiar: está guardada en el formato antiguo, que es de solo lectura.
error-set-too_many_arenas = Esta serie tiene demasiadas arenas para la biblioteca del equipo. Quita algunas y vuelve a intentarlo.
error-arena-in_team_library = Esta arena ya está en la biblioteca del equipo.
error-set-in_team_library = Esta serie ya está en la biblioteca del equipo.
error-report-own = No puedes denunciar tu propio contenido.
error-report-invalid = La denuncia no es válida. Elige un motivo y vuelve a intentarlo.
error-vote-own = No puedes votar tu propia arena o serie.
error-vote-not_played = Juega primero: solo pueden votar los jugadores que la hayan jugado.
error-vote-invalid = No se ha entendido el voto. Vuelve a intentarlo.

## Valve match history and FACEIT

error-valve-auth_code_format = Un código de autenticación tiene este aspecto: XXXX-XXXXX-XXXX, con mayúsculas y cifras.
error-valve-share_code_format = Un código para compartir tiene este aspecto: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Cópialo entero.
error-valve-code_rejected = Steam no ha aceptado este código. Compruébalo o genera uno nuevo.
error-valve-share_code_expired = Steam no ha aceptado este código para compartir. Indica el código de tu partida más reciente, de hace menos de un mes.
error-valve-upstream_failed = Steam no responde en este momento. Vuelve a intentarlo en un momento.
error-valve-unavailable = La vinculación del historial de partidas de Valve no está disponible en este momento.
error-faceit-account_not_found = No hemos encontrado ninguna cuenta de FACEIT vinculada a tu cuenta de Steam.
error-faceit-account_taken = Esta cuenta de FACEIT ya está vinculada a otra cuenta de qorva.
error-faceit-already_linked = Ya tienes una cuenta de FACEIT vinculada.

## Support tickets and teams

error-support-disabled = Las solicitudes de soporte están desactivadas en este momento.
error-support-ticket_not_found = No hemos encontrado esta solicitud.
error-support-ticket_locked = Esta solicitud lleva cerrada más de 14 días. Abre una nueva.
error-support-too_many_open = Ya tienes tres solicitudes abiertas. Espera una respuesta o a que se cierre alguna antes de enviar otra.
error-support-attachment_too_large = Este archivo es demasiado grande.
error-support-attachment_type = Este tipo de archivo no es compatible. Adjunta una imagen PNG o JPEG.
error-support-attachment_invalid = No se ha podido usar uno de los adjuntos. Vuelve a enviar la solicitud.
error-support-attachments_disabled = Los adjuntos están desactivados en este momento. Puedes enviar la solicitud sin archivos.
error-title-empty = Escribe un asunto para la solicitud.
error-title-length = El asunto puede tener 120 caracteres como máximo.
error-title-line = El asunto debe ocupar una sola línea.
error-body-empty = Explica de qué se trata.
error-body-length = El texto puede tener 5000 caracteres como máximo.
error-context-launcher_version = No se ha podido leer la versión del launcher. Actualiza el launcher y vuelve a intentarlo.
error-team-not_found = Ese equipo no existe o no formas parte de él.
error-team-not_owner = Solo el propietario del equipo puede hacer esto.
error-team-member_not_found = Este jugador ya no está en el equipo.
error-team-cannot_remove_owner = El propietario no puede salir del equipo. Primero transfiérelo a otro miembro.
error-team-already_owner = Este jugador ya es el propietario del equipo.
error-team-owner_has_team = Este jugador ya es propietario de otro equipo, así que no puede quedarse con este.
error-team-invite_invalid = Este enlace de invitación no es válido o ya no está activo.
error-team-full = El equipo está completo.
error-team-already_member = Ya eres miembro de este equipo.
error-name-invalid = El nombre de un equipo tiene entre 2 y 32 caracteres.
error-role-invalid = Elige un rol: jugador o entrenador.
error-notice_version-invalid = El aviso para nuevos miembros ha cambiado. Vuelve a abrir el enlace.
