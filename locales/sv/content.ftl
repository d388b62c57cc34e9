# Tovrin web — guide, help and academy pages built from the service's content.
# Address: informal ("du")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = I det här avsnittet

## Academy

academy-lead = Kurser och lektioner om mekanik, granater och lagspel.
academy-continue-learning = Fortsätt lära dig
academy-all-courses = Alla kurser
academy-outcomes = Det här lär du dig
academy-about = Om kursen
academy-preview = Förhandsvisning
academy-instructor = Kursledare: { $name }
academy-level-beginner = Nybörjare
academy-level-intermediate = Medel
academy-level-advanced = Avancerad
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Lektioner
academy-lesson-count =
    { $count ->
        [one] { $count } lektion
       *[other] { $count } lektioner
    }
academy-progress = { $done } av { $total } klara
academy-start = Starta kursen
academy-continue = Fortsätt
academy-back = Alla kurser
academy-programme = Kursupplägg
academy-mark-done = Markera som klar
academy-done = Klar
academy-next = Nästa lektion
academy-previous = Föregående lektion
video-quality = Kvalitet
video-failed = Det gick inte att spela upp videon. Uppdatera sidan och försök igen.
video-codec-missing = Videokodeken saknas. Installera gstreamer1.0-libav och starta om qorva.
academy-completed = Klar ✓

## Content blocks

help-fallback-language = Den här sidan finns inte på ditt språk än.
