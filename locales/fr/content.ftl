# Tovrin web — guide, help and academy pages built from the service's content.
# Address: formal ("vous")

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = Dans cette section

## Academy

academy-lead = Des cours et des leçons sur les mécaniques, les grenades et le jeu en équipe.
academy-continue-learning = Reprendre l’apprentissage
academy-all-courses = Tous les cours
academy-outcomes = Ce que vous allez apprendre
academy-about = À propos du cours
academy-preview = Aperçu
academy-instructor = Formateur{ "\u00A0" }: { $name }
academy-level-beginner = Débutant
academy-level-intermediate = Intermédiaire
academy-level-advanced = Avancé
academy-duration-minutes = { $minutes }{ "\u00A0" }min
academy-duration-hours = { $hours }{ "\u00A0" }h { $minutes }{ "\u00A0" }min
academy-lessons = Leçons
academy-lesson-count =
    { $count ->
        [one] { $count } leçon
       *[other] { $count } leçons
    }
academy-progress = { $done } sur { $total } terminées
academy-start = Commencer le cours
academy-continue = Continuer
academy-back = Tous les cours
academy-programme = Programme du cours
academy-mark-done = Marquer comme terminée
academy-done = Terminée
academy-next = Leçon suivante
academy-previous = Leçon précédente
video-quality = Qualité
video-failed = Impossible de lire la vidéo. Actualisez la page et réessayez.
video-codec-missing = Le codec vidéo est absent. Installez gstreamer1.0-libav et redémarrez qorva.
academy-completed = Terminé ✓

## Content blocks

help-fallback-language = Cette page n’est pas encore disponible dans votre langue.
