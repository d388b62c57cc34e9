# Tovrin web — guide, help and academy pages built from the service's content.
# Address: informal ("tu")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = In questa sezione

## Academy

academy-lead = Corsi e lezioni su meccaniche, granate e gioco di squadra.
academy-continue-learning = Continua a imparare
academy-all-courses = Tutti i corsi
academy-outcomes = Cosa imparerai
academy-about = Informazioni sul corso
academy-preview = Anteprima
academy-instructor = Docente: { $name }
academy-level-beginner = Principiante
academy-level-intermediate = Intermedio
academy-level-advanced = Avanzato
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Lezioni
academy-lesson-count =
    { $count ->
        [one] { $count } lezione
       *[other] { $count } lezioni
    }
academy-progress = { $done } di { $total } completate
academy-start = Inizia il corso
academy-continue = Continua
academy-back = Tutti i corsi
academy-programme = Programma del corso
academy-mark-done = Segna come completata
academy-done = Completata
academy-next = Lezione successiva
academy-previous = Lezione precedente
video-quality = Qualità
video-failed = Impossibile riprodurre il video. Ricarica la pagina e riprova.
video-codec-missing = Manca il codec video. Installa gstreamer1.0-libav e riavvia qorva.
academy-completed = Completato ✓

## Content blocks

help-fallback-language = Questa pagina non è ancora disponibile nella tua lingua.
