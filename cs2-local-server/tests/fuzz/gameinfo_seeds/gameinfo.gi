"GameInfo"
{
	game 		"Counter-Strike 2"
	FileSystem
	{
		SearchPaths
		{
			Game_LowViolence	csgo_lv // Perfect World content override
			Game	csgo
			Game	csgo_imported
			Game	core
		}
	}
}
