# seed
-brand = Tovrin
    .short = T
count = { $n ->
    [0] none
    [one] { $n } item
    [few] { $n } items
   *[other] { $n } of { -brand }
}
price = { $amount }{"\u00A0"}{ $symbol }
nested = { { "a" } } { count } { -brand(case: "gen") }
multi =
    first line
      second { $name }

    last
attrs =
    .title = only an attribute
