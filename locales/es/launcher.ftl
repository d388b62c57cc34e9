# Tovrin launcher — status screens, update banners and launcher messages.
# Address: informal ("tú")

## Offline, licences and updates

launcher-offline-title = Sin conexión con el servidor
launcher-licences = Licencias de código abierto
launcher-licences-title = Licencias
launcher-licences-intro = Velmora usa bibliotecas de código abierto. Sus licencias exigen incluir los siguientes avisos:
launcher-licences-back = Volver al panel
launcher-offline = No podemos conectar con los servidores de qorva. Comprueba tu conexión a Internet.
launcher-retry = Reintentar
launcher-update-required-title = Actualización necesaria
launcher-update-required = Tu versión del launcher está desactualizada (la mínima necesaria es { $min }).
launcher-update-required-plain = Tu versión del launcher está desactualizada.
launcher-update-now = Actualizar ahora
launcher-update-available = La versión { $version } está disponible.
launcher-update-downloading = Descargando la actualización…
launcher-update-downloaded = { $size } descargados
launcher-update-installing = Instalando la actualización…
launcher-update-failed = No se ha podido instalar la actualización. Descarga la nueva versión manualmente.
launcher-update-pkexec-missing = No se ha podido instalar la actualización: necesita pkexec (el paquete de Debian pkexec) y un agente de polkit. Instala pkexec o descarga la nueva versión manualmente.
launcher-download = Descargar el instalador

## Steam sign-in in the browser

launcher-steam-creates-account = ¿Aún no tienes cuenta? Al iniciar sesión con Steam se crea una.
launcher-steam-waiting-title = Continúa en el navegador
launcher-steam-waiting = Inicia sesión con Steam en la ventana del navegador que hemos abierto. Volverás aquí automáticamente.
launcher-steam-reopen = Volver a abrir el navegador
launcher-steam-cancel = Cancelar
launcher-steam-expired = El inicio de sesión ha tardado demasiado. Vuelve a intentarlo.
launcher-browser-failed = No se ha podido abrir el navegador del sistema.
launcher-creator-continue-in-browser = Termina de vincular tu cuenta en el navegador. Cuando lo confirmes, volverás aquí automáticamente.
launcher-vault-unavailable = Has iniciado sesión, pero no se ha podido guardar la sesión en este ordenador. La próxima vez tendrás que volver a iniciar sesión.

## Window buttons

launcher-window-minimize = Minimizar
launcher-window-maximize = Maximizar
launcher-window-restore = Restaurar
launcher-window-close = Cerrar

## Arena editor

launcher-editor-open = Editor de arenas
launcher-editor-open-title = Abrir el editor de arenas
launcher-editor-edit-arena = Editar en el editor
launcher-editor-edit-arena-title = Abrir esta arena en el editor de arenas
launcher-editor-missing = El editor de arenas no está instalado y este launcher no puede instalarlo.
launcher-editor-failed = No se ha podido iniciar el editor de arenas.
launcher-editor-installing = Instalando el editor de arenas… Se abrirá en cuanto esté listo.
launcher-editor-install-failed = No se ha podido instalar el editor de arenas. Vuelve a intentarlo.

## First set-up: CS2 folder and server

setup-title = Configuración
setup-step = Configuración · { $step } / 2
setup-later = Más tarde
setup-cs2-title = Buscar Counter-Strike 2
setup-cs2-lead = Velmora necesita CS2 instalado para funcionar correctamente.
# Followed by the folder.
setup-cs2-found = CS2 se ha encontrado en:
setup-cs2-several = Se han encontrado varias instalaciones de CS2. Elige la que usas para jugar.
setup-cs2-updating = Steam está descargando o actualizando CS2. Espera a que termine: lo comprobamos cada pocos segundos.
setup-cs2-none = No se ha encontrado CS2 en este ordenador.
setup-cs2-no-steam = No se ha encontrado Steam. El juego se inicia a través de Steam, así que es necesario.
setup-cs2-install = Instalar CS2 con Steam
setup-cs2-recheck = Volver a comprobar
setup-cs2-pick = Elegir la carpeta…
setup-cs2-pick-title = Elige la carpeta de CS2
setup-cs2-pick-accept = Elegir
launcher-dialog-cancel = Cancelar
launcher-files-dialog-title-one = Elige un archivo
launcher-files-dialog-title-many = Elige archivos
launcher-files-dialog-accept = Abrir
launcher-files-dialog-pictures = Imágenes
launcher-files-dialog-accepted = Archivos admitidos
setup-cs2-not-cs2 = Esta no es una carpeta de CS2. Elige la carpeta «Counter-Strike Global Offensive» de tu biblioteca de Steam.
setup-cs2-continue = Continuar
setup-server-title = Elige un servidor
setup-server-lead = Las arenas se juegan en un servidor de CS2 propio. Elige dónde funcionará.
setup-server-local = En este ordenador
setup-server-local-lead = El launcher instala y ejecuta el servidor por ti. Recomendado.
setup-server-remote = Lo alojo por mi cuenta
setup-server-remote-lead = Usa un servidor de CS2 que gestiones tú, con el plugin de Velmora instalado.
setup-server-unavailable-layer = En un Mac, el servidor funciona en CrossOver, donde está el juego. No se ha encontrado CrossOver o CS2 en ninguna de sus botellas.
setup-server-unavailable-soon = Todavía no está disponible en este sistema.
setup-server-instructions = Cómo configurar tu propio servidor
setup-remote-host = Dirección
setup-remote-port = Puerto
setup-remote-rcon = Contraseña RCON
setup-remote-rcon-required = Introduce la contraseña RCON del servidor.
setup-remote-join = Contraseña del servidor (opcional)
setup-remote-join-invalid = La contraseña no puede contener espacios, comillas ni puntos y coma.
setup-remote-network = El launcher se comunica con el servidor mediante RCON. Asegúrate de que el puerto es accesible desde este ordenador.
setup-remote-public = Esta dirección está fuera de tu red. La contraseña y el token se enviarán sin cifrar. Lo entiendo.
setup-remote-test = Probar la conexión
setup-remote-ok = Conectado. Versión del plugin: { $version }.
setup-finish = Terminar

## Game-server states and errors

server-preparing = Preparando el servidor…
server-prepare-download = Descargando los archivos del servidor…
server-prepare-verify = Comprobando los archivos…
server-prepare-folder = Preparando la carpeta del servidor…
server-starting = Iniciando el servidor…
server-ready = El servidor está en marcha.
server-stopped = El servidor está detenido.
server-stopping = Deteniendo el servidor…
server-waiting-update = Esperando a que termine la actualización de CS2.
server-not-chosen = Aún no has elegido servidor.
pill-not-chosen = Sin servidor
pill-unavailable = No disponible
pill-preparing = Preparando
pill-failed = Con errores
pill-stopped = Detenido
pill-starting = Iniciando
pill-ready = Listo
pill-stopping = Deteniendo
pill-waiting-update = Esperando actualización
pill-remote-ok = Conectado
pill-remote-problem = Sin conexión
pill-play-working = Enviando…
pill-play-connect = Unirse al servidor
pill-play-failed = Fallo
server-unavailable = El servidor de este ordenador no está disponible.
server-failed = No se ha podido iniciar el servidor.
server-remote-ok = Tu servidor está conectado.
server-remote-problem = No se puede acceder a tu servidor.
server-start = Iniciar el servidor
server-stop = Detener el servidor
server-retry = Reintentar
server-error-offline = No hay conexión de red. No se han podido descargar los complementos.
server-error-no-release = Los complementos para este sistema aún no están disponibles.
server-error-signature = Los archivos descargados no han superado la verificación. No se ha instalado nada.
server-error-disk-full = No hay suficiente espacio en disco.
server-error-write-denied = No se puede escribir en la carpeta del servidor.
server-error-no-links = Este disco no permite crear los enlaces que necesita el servidor.
server-error-file-missing = Falta un archivo del servidor. Si lo borra un antivirus, añade una excepción y repara la instalación.
server-error-cs2-missing = CS2 ya no está en la carpeta guardada.
server-error-cs2-updating = Steam está actualizando CS2. El servidor se iniciará después de la actualización.
server-error-api-unreachable = No se puede acceder a Velmora.
server-error-steamclient-missing = Falta el archivo steamclient.so de Steam (~/.steam/sdk64). Abre Steam una vez y vuelve a intentarlo.
server-error-layer-no-drive = La botella de CrossOver no tiene ninguna unidad que lleve a la carpeta del servidor. En la configuración de Wine de la botella, en Unidades, añade una unidad para «/».
server-error-upgrade-required = Este launcher es demasiado antiguo. Actualízalo.
server-error-signed-out = Inicia sesión para iniciar el servidor.
server-error-port-busy = No hay ningún puerto libre para el servidor.
# The page shows the last lines of the server's log under it.
server-error-exited = El servidor se ha cerrado durante el inicio. Últimas líneas de su registro:
server-error-timeout = El servidor no ha respondido a tiempo.
server-error-plugin-missing = El servidor no tiene el plugin de Velmora.
server-error-password-overridden = El servidor de este ordenador ha rechazado su propia contraseña RCON: un archivo de la carpeta cfg del juego (game/csgo/cfg) define otra con rcon_password. Elimina esa línea y vuelve a iniciar el servidor.
server-error-newer-program = Una versión más reciente del launcher o del editor gestiona el servidor. Actualiza este launcher para usar ese servidor.
server-error-token-refused = El servidor no ha aceptado el token del jugador.
server-error-play-no-session = El servidor no tiene un token de jugador válido. Vuelve a intentarlo.
server-error-target-not-found = No se ha encontrado esta serie o arena.
server-error-target-no-map = El servidor no tiene el mapa de esta arena.
server-error-bad-address = No es una dirección ni un nombre de host.
server-error-unreachable = El servidor no responde en esta dirección y puerto.
server-error-refused-password = El servidor ha rechazado la contraseña RCON. Corrígela antes de volver a intentarlo.
server-error-plugin-too-old = El plugin del servidor es demasiado antiguo para este launcher. Actualízalo.
server-error-launcher-too-old = El plugin del servidor es más reciente que este launcher. Actualiza el launcher.

## Game settings and showcase setting

game-title = Juego
game-cs2-folder = Carpeta de CS2
game-server = Servidor
game-server-settings = Ajustes del servidor
game-autostart = Iniciar el servidor con el launcher
showcase-setting-title = Imágenes de las arenas
showcase-setting-hint = El launcher genera imágenes y clips cortos de las arenas a partir de tus archivos de CS2. Usa brevemente la tarjeta gráfica cada vez.
showcase-setting-on = Renderizar imágenes de arenas en este ordenador
showcase-setting-off = Las imágenes de las arenas no se renderizan
showcase-setting-clear = Borrar las imágenes
showcase-setting-size = Las imágenes ocupan { $size }
flash-showcase-cleared = Se han borrado las imágenes. Se volverán a generar cuando abras sus páginas.
game-repair = Reparar el servidor
game-reset = Restablecer la configuración
# Followed by the folder.
game-server-home = Carpeta del servidor:
game-setup-unfinished = La configuración no está terminada. Termínala para jugar arenas.

## Play and launch questions

play-starting = Iniciando el servidor y el juego…
play-connect-copy = Únete al servidor desde la consola del juego
game-launch = Iniciar CS2
game-launch-command = Unirse con un comando de consola
launch-already = Ya estás en el servidor.
launch-ask-title = ¿Iniciar CS2?
launch-ask-set = La serie te espera en el servidor. Inicia el juego para jugarla.
launch-ask-arena = La arena te espera en el servidor. Inicia el juego para jugarla.
launch-ask-lineup = El lineup te espera en el servidor. Inicia el juego para practicarlo.
launch-ask-command = Copia el comando y pégalo en la consola de CS2.
launch-ask-cancel = Ahora no
play-sent = Enviado al juego.
play-held = Enviado. Empezará en cuanto estés en el servidor.
play-sending = Enviando al juego…
