# Tovrin web — guide, help and academy pages built from the service's content.
# Address: "you"; English makes no formal or informal distinction

## Guide and help

# Accessible label of the list of pages in a section.
help-contents = In this section

## Academy

academy-lead = Courses and lessons on mechanics, grenades and team play.
academy-continue-learning = Continue learning
academy-all-courses = All courses
academy-outcomes = What you will learn
academy-about = About the course
academy-preview = Preview
academy-instructor = Instructor: { $name }
academy-level-beginner = Beginner
academy-level-intermediate = Intermediate
academy-level-advanced = Advanced
academy-duration-minutes = { $minutes } min
academy-duration-hours = { $hours } h { $minutes } min
academy-lessons = Lessons
academy-lesson-count =
    { $count ->
        [one] { $count } lesson
       *[other] { $count } lessons
    }
academy-progress = { $done } of { $total } completed
academy-start = Start the course
academy-continue = Continue
academy-back = All courses
academy-programme = Course programme
academy-mark-done = Mark as completed
academy-done = Completed
academy-next = Next lesson
academy-previous = Previous lesson
video-quality = Quality
video-failed = The video could not be played. Refresh the page and try again.
video-codec-missing = The video codec is missing. Install gstreamer1.0-libav and restart qorva.
academy-completed = Completed ✓

## Content blocks

help-fallback-language = This page is not available in your language yet.
