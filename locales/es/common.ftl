# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: informal ("tú")

## Messages after a redirect

flash-logged-out = Has cerrado sesión.
flash-error-banned = Esta cuenta está bloqueada. Si crees que es un error, contacta con el soporte.
flash-error-rate-limited = Demasiados intentos. Vuelve a intentarlo en un momento.

## Language switcher

locale-switch-label = Idioma
# Mark next to the name of a language that is not public yet.
locale-preview = vista previa

## Player dashboard: top bar and side menu

app-home = Inicio
app-nav-label = Menú principal
app-menu = Abrir el menú
app-account-menu = Menú de la cuenta
app-sign-out = Cerrar sesión
badge-beta = Beta
badge-new = Nuevo
nav-group-play = Jugar
nav-group-train = Entrenar
nav-group-results = Resultados
nav-dashboard = Panel
nav-matchmaking = Partidas rápidas
nav-coach = Entrenador
nav-matches = Partidas
nav-sessions = Sesiones
nav-community = Comunidad
nav-arenas = Todas las arenas
nav-sets = Series
nav-lineups = Lineups de granadas
nav-my-sets = Mis series
nav-leaderboards = Clasificaciones
nav-academy = Academia
nav-bootcamp = Campamentos
nav-guide = Cómo usar qorva
nav-support = Ayuda
nav-tickets = Solicitudes de soporte
nav-profile = Perfil
nav-connections = Cuentas vinculadas
nav-privacy = Privacidad
nav-team = Equipo

## Site navigation and footer

nav-main-label = Navegación del sitio
nav-home-label = Página de inicio de Velmora
nav-how = Cómo funciona
nav-features = Funciones
nav-locations = Servidores
nav-panel = Panel
nav-sign-out = Cerrar sesión
nav-sign-in = Iniciar sesión
nav-sign-up = Registrarse
nav-menu = Abrir el menú
footer-product = Producto
footer-account = Cuenta
footer-disclaimer = Velmora no está afiliada a Valve. Counter-Strike 2 es una marca comercial de Valve Corporation.
footer-terms = Términos del servicio
footer-privacy = Política de privacidad

## Creator programme

nav-creator = Programa de creadores

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Buscar…
select-empty = No se ha encontrado nada

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Rellena este campo.
field-required-box = Marca esta casilla para continuar.
field-required-choice = Elige una de las opciones.
field-email = Introduce una dirección de correo electrónico.
field-number = Introduce un número.
field-min = El valor debe ser como mínimo { $min }.
field-max = El valor debe ser como máximo { $max }.
field-step = Introduce un valor válido: los más cercanos son { $low } y { $high }.
field-too-short = Número mínimo de caracteres: { $min }.
field-too-long = Número máximo de caracteres: { $max }.
field-pattern = Usa el formato que pide este campo.

## Keys, as the keyboards of the language name them

key-space = Espacio
key-shift = Mayús
key-ctrl = Ctrl
key-caps-lock = Bloq Mayús
key-page-up = RePág
key-page-down = AvPág
key-escape = Esc
key-home = Inicio
