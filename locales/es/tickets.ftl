# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: informal ("tú")

## The list

tickets-title = Solicitudes de soporte
tickets-lead = Informa de un error, una idea o una pregunta, y lee aquí las respuestas del equipo.
tickets-new = Nueva solicitud
tickets-back = Todas las solicitudes
tickets-empty-title = Aún no hay solicitudes
tickets-empty = Todavía no tienes solicitudes. Si algo no funciona o tienes una idea, escríbenos.
tickets-unread = Nueva respuesta
tickets-fixed-in = Corregido en la versión { $version }
tickets-kind-bug = Error
tickets-kind-idea = Sugerencia
tickets-kind-account = Cuenta
tickets-kind-question = Pregunta
tickets-status-open = Abierta
tickets-status-in_progress = En curso
tickets-status-waiting_for_player = Pendiente de tu respuesta
tickets-status-resolved = Resuelta
tickets-status-closed = Cerrada
tickets-status-unknown = Estado desconocido
tickets-attachment-screenshot = Captura de pantalla
tickets-attachment-logs = Registros del launcher
tickets-attachment-diagnostics = Diagnóstico
tickets-author-player = Tú
tickets-author-staff = Equipo de Velmora

## A new ticket

tickets-new-lead = Cuéntanos qué ha pasado. Cuantos más detalles nos des, antes podremos solucionarlo.
tickets-kind = Tipo
tickets-subject = Asunto
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } de { $max } caracteres
    }
tickets-description = Descripción
tickets-attach = Qué adjuntar desde este ordenador
tickets-attach-logs = Adjuntar los registros del launcher
tickets-attach-logs-hint = Los últimos 2{ "\u00A0" }MB. Se eliminan los tokens, las contraseñas, las direcciones de correo e IP y tu nombre de usuario en las rutas de archivos.
tickets-attach-diagnostics = Adjuntar el diagnóstico
tickets-attach-diagnostics-hint = Versión del launcher, sistema, estado del servidor local y las últimas 200 líneas de su registro. Sin rutas de archivos.
tickets-preview = Mostrar lo que se enviará
tickets-preview-hint = Este es exactamente el texto que acompañará a la solicitud. No se envía nada hasta que envíes la solicitud.
tickets-preview-loading = Cargando…
tickets-preview-failed = No se ha podido cargar la vista previa.
tickets-preview-logs = === Registros del launcher ===
tickets-preview-diagnostics = === Diagnóstico ===
tickets-preview-none = No se enviará nada de este ordenador.
tickets-send = Enviar la solicitud
tickets-sending = Enviando…
tickets-upload-failed = No se han podido subir los adjuntos. Vuelve a intentarlo.

## The conversation

tickets-attachments = Adjuntos
tickets-answer = Tu respuesta
tickets-answer-send = Enviar respuesta
tickets-locked = Esta solicitud lleva cerrada más de 14 días, así que ya no puedes responder. Abre una nueva.
tickets-off-title = Las solicitudes están desactivadas
tickets-off = Las solicitudes de soporte están desactivadas en este momento. Inténtalo más tarde.

## Screenshots

tickets-shots = Capturas de pantalla
tickets-shots-hint = PNG o JPEG, hasta 3 archivos de 5{ "\u00A0" }MB cada uno. También puedes pegar una imagen.
tickets-shots-add = Añadir capturas de pantalla
tickets-shots-type = Una captura de pantalla debe ser un archivo PNG o JPEG.
tickets-shots-size = Una captura de pantalla puede ocupar 5{ "\u00A0" }MB como máximo.
tickets-shots-count = Puedes añadir 3 capturas de pantalla como máximo.
tickets-shots-failed = No se ha podido subir la captura de pantalla. Vuelve a intentarlo.
tickets-shots-uploading = Subiendo…
tickets-shots-kept = Captura de pantalla ya subida
tickets-shots-remove = Quitar
tickets-report-problem = Informar de un problema
