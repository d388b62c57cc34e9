			Game_LowViolence	csgo_lv
			Game	"csgo/addons/metamod" // loader
