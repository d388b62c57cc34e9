# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: informal ("tú")

## Messages after a redirect

flash-signed-out = Has cerrado sesión.
flash-session-expired = Tu sesión ha caducado. Vuelve a iniciar sesión.
flash-welcome = ¡Te damos la bienvenida a qorva!
flash-email-sent = Te hemos enviado un mensaje a la dirección indicada. Haz clic en el enlace que contiene para confirmarla.
flash-error-steam-cancelled = Se ha cancelado el inicio de sesión con Steam.
flash-error-steam-expired = El inicio de sesión con Steam ha tardado demasiado. Vuelve a intentarlo.
flash-error-steam-failed = No se ha podido iniciar sesión con Steam. Vuelve a intentarlo.
flash-error-steam-unavailable = El inicio de sesión con Steam no está disponible ahora mismo. Inténtalo más tarde.
flash-error-signup-expired = El registro ha tardado demasiado. Empieza de nuevo.
flash-referral-applied = Código de referido aplicado.

## Sign-up and sign-in

account-steam-button = Iniciar sesión con Steam
register-title = Crear una cuenta
register-lead = Entrena CS2 con arenas, series y lineups pensados para tu juego.
register-steam-note = Te registras con tu cuenta de Steam. Nunca vemos tu contraseña de Steam.
register-have-account = ¿Ya tienes una cuenta?
register-login = Iniciar sesión
login-title = Iniciar sesión

## Finishing sign-up with Steam

complete-title = Completar el registro
complete-lead = Un último paso: elige cómo te verán los demás jugadores.
complete-steam-id = ID de Steam
complete-display-name = Nombre visible
complete-display-name-hint = De 3 a 32 caracteres. Puedes cambiarlo más tarde.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Acepto los
complete-terms-link = términos del servicio
complete-terms-and = y la
complete-privacy-link = política de privacidad
complete-marketing = Quiero recibir novedades y ofertas por correo electrónico
complete-submit = Crear cuenta

## Creator programme

referral-banner = Te ha invitado un creador. Su código te da un descuento.
complete-referral-code = Código de referido (opcional)
complete-referral-code-hint = ¿Tienes un código de un creador? Escríbelo aquí.
account-hero-eyebrow = // entrenamiento de CS2
account-hero-title = Entrena mejor. Juega mejor.
account-hero-lead = Arenas, series de entrenamiento y lineups de granadas en tu propio servidor, directamente desde el launcher.
