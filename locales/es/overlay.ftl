# Tovrin launcher — the in-game overlay over CS2.
# Address: informal ("tú")

## The overlay

overlay-title = qorva — overlay
overlay-in-game = CS2 · en partida
overlay-minimized = Juego minimizado: volverá en cuanto elijas
overlay-close = Cerrar el overlay
# Follows the key combination shown as key caps.
overlay-close-hint = para cerrar
overlay-greeting = ¿Listo, { $name }?
overlay-greeting-anonymous = ¿Listo?
overlay-eyebrow = Tus suscripciones
overlay-tab-routines = Rutinas
overlay-tab-bootcamps = Campamentos
overlay-play = Jugar
overlay-by = de { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } ejercicio
       *[other] { $count } ejercicios
    }
overlay-bootcamp-day = Día { $day } de { $days }
overlay-bootcamp-today = Hoy
overlay-bootcamp-final = Final del campamento
overlay-empty-routines = Aún no te has suscrito a ninguna rutina.
overlay-empty-bootcamps = Aún no participas en ningún campamento.
overlay-empty-cta = Explorar en el launcher
overlay-connect-eyebrow = Iniciando
overlay-connect-kind-routine = Rutina
overlay-connect-kind-bootcamp = Campamento · rutina de hoy
overlay-step-find = Buscando un servidor
overlay-step-prepare = Preparando la lista
overlay-step-join = Conectando con el servidor
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } ticks
overlay-connected = Conectado (maqueta)
overlay-back-to-game = Volviendo al juego…
overlay-cancel = Cancelar
overlay-signed-out-title = Inicia sesión en el launcher
overlay-signed-out = Las rutinas y los campamentos aparecerán aquí cuando inicies sesión.
overlay-offline-title = Sin conexión
overlay-offline = No podemos conectar con los servidores de qorva. Comprueba tu conexión y vuelve a intentarlo.
overlay-update-title = Actualización necesaria
overlay-update = Actualiza el launcher para usar el overlay.
overlay-not-found-title = No encontrado
overlay-not-found = Este elemento ya no está en tus suscripciones.
overlay-error-title = Algo ha salido mal
overlay-error = No se ha podido cargar el overlay. Vuelve a intentarlo o abre el launcher.
overlay-open-launcher = Abrir el launcher
overlay-back = Volver a la lista
flash-error-overlay-shortcut = El atajo Ctrl+Mayús+Bloq Mayús lo usa otro programa o el sistema no lo admite. El overlay del juego no funcionará.
