// A concept.
#pragma once

template <class T>
concept Sized = requires(const T& t) { t.size(); };
