// Names a session and a room without defining them, as a header that only
// passes them on does.
#pragma once

struct Session;
struct Room;

int session_id(const Session& session);
