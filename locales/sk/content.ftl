# Tovrin web — guide, help and academy pages built from the service's content.
# Address: formal ("vy")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = V tejto sekcii

## Academy

academy-lead = Kurzy a lekcie o mechanike, granátoch a tímovej hre.
academy-continue-learning = Pokračovať v štúdiu
academy-all-courses = Všetky kurzy
academy-outcomes = Čo sa naučíte
academy-about = O kurze
academy-preview = Ukážka
academy-instructor = Lektor: { $name }
academy-level-beginner = Začiatočník
academy-level-intermediate = Stredne pokročilý
academy-level-advanced = Pokročilý
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Lekcie
academy-lesson-count =
    { $count ->
        [one] { $count } lekcia
        [few] { $count } lekcie
       *[other] { $count } lekcií
    }
academy-progress = Dokončené { $done } z { $total }
academy-start = Začať kurz
academy-continue = Pokračovať
academy-back = Všetky kurzy
academy-programme = Osnova kurzu
academy-mark-done = Označiť ako dokončenú
academy-done = Dokončené
academy-next = Ďalšia lekcia
academy-previous = Predchádzajúca lekcia
video-quality = Kvalita
video-failed = Video sa nepodarilo prehrať. Obnovte stránku a skúste to znova.
video-codec-missing = Chýba video kodek. Nainštalujte gstreamer1.0-libav a reštartujte qorva.
academy-completed = Dokončené ✓

## Content blocks

help-fallback-language = Táto stránka zatiaľ nie je vo vašom jazyku k dispozícii.
