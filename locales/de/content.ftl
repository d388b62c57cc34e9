# Tovrin web — guide, help and academy pages built from the service's content.
# Address: informal ("du")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = In diesem Bereich

## Academy

academy-lead = Kurse und Lektionen zu Mechanik, Granaten und Teamplay.
academy-continue-learning = Weiterlernen
academy-all-courses = Alle Kurse
academy-outcomes = Das lernst du
academy-about = Über den Kurs
academy-preview = Vorschau
academy-instructor = Kursleitung: { $name }
academy-level-beginner = Einsteiger
academy-level-intermediate = Mittelstufe
academy-level-advanced = Fortgeschritten
academy-duration-minutes = { $minutes }{ "\u00A0" }Min.
academy-duration-hours = { $hours }{ "\u00A0" }Std. { $minutes }{ "\u00A0" }Min.
academy-lessons = Lektionen
academy-lesson-count =
    { $count ->
        [one] { $count } Lektion
       *[other] { $count } Lektionen
    }
academy-progress = { $done } von { $total } abgeschlossen
academy-start = Kurs starten
academy-continue = Weiter
academy-back = Alle Kurse
academy-programme = Kursinhalt
academy-mark-done = Als abgeschlossen markieren
academy-done = Abgeschlossen
academy-next = Nächste Lektion
academy-previous = Vorherige Lektion
video-quality = Qualität
video-failed = Das Video konnte nicht abgespielt werden. Lade die Seite neu und versuche es noch einmal.
video-codec-missing = Der Video-Codec fehlt. Installiere gstreamer1.0-libav und starte qorva neu.
academy-completed = Abgeschlossen ✓

## Content blocks

help-fallback-language = Diese Seite ist in deiner Sprache noch nicht verfügbar.
