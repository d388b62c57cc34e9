# Tovrin web — guide, help and academy pages built from the service's content.
# Address: formal ("vy")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = V této sekci

## Academy

academy-lead = Kurzy a lekce o mechanice, granátech a týmové hře.
academy-continue-learning = Pokračovat ve studiu
academy-all-courses = Všechny kurzy
academy-outcomes = Co se naučíte
academy-about = O kurzu
academy-preview = Náhled
academy-instructor = Lektor: { $name }
academy-level-beginner = Začátečník
academy-level-intermediate = Středně pokročilý
academy-level-advanced = Pokročilý
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Lekce
academy-lesson-count =
    { $count ->
        [one] { $count } lekce
        [few] { $count } lekce
       *[other] { $count } lekcí
    }
academy-progress = Dokončeno { $done } z { $total }
academy-start = Začít kurz
academy-continue = Pokračovat
academy-back = Všechny kurzy
academy-programme = Osnova kurzu
academy-mark-done = Označit jako dokončenou
academy-done = Dokončeno
academy-next = Další lekce
academy-previous = Předchozí lekce
video-quality = Kvalita
video-failed = Video se nepodařilo přehrát. Obnovte stránku a zkuste to znovu.
video-codec-missing = Chybí video kodek. Nainstalujte gstreamer1.0-libav a restartujte qorva.
academy-completed = Dokončeno ✓

## Content blocks

help-fallback-language = Tato stránka zatím není ve vašem jazyce k dispozici.
