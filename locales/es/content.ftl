# Tovrin web — guide, help and academy pages built from the service's content.
# Address: informal ("tú")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = En esta sección

## Academy

academy-lead = Cursos y lecciones sobre mecánicas, granadas y juego en equipo.
academy-continue-learning = Seguir aprendiendo
academy-all-courses = Todos los cursos
academy-outcomes = Lo que aprenderás
academy-about = Sobre el curso
academy-preview = Vista previa
academy-instructor = Imparte: { $name }
academy-level-beginner = Principiante
academy-level-intermediate = Intermedio
academy-level-advanced = Avanzado
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Lecciones
academy-lesson-count =
    { $count ->
        [one] { $count } lección
       *[other] { $count } lecciones
    }
academy-progress = { $done } de { $total } completadas
academy-start = Empezar el curso
academy-continue = Continuar
academy-back = Todos los cursos
academy-programme = Programa del curso
academy-mark-done = Marcar como completada
academy-done = Completada
academy-next = Lección siguiente
academy-previous = Lección anterior
video-quality = Calidad
video-failed = No se ha podido reproducir el vídeo. Actualiza la página y vuelve a intentarlo.
video-codec-missing = Falta el códec de vídeo. Instala gstreamer1.0-libav y reinicia qorva.
academy-completed = Completado ✓

## Content blocks

help-fallback-language = Esta página aún no está disponible en tu idioma.
