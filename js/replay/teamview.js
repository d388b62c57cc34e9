// The team view: whose knowledge the radar shows, and how strongly an
// opponent who was last seen a moment ago still shows.

export const FADE_SECONDS = 2;
const SPOTTED = 16;

export function viewingTeam(match, follow) {
  return follow == null ? 0 : match.team[follow];
}

export function seenShare(round, track, i, tick) {
  const back = Math.ceil((FADE_SECONDS * round.rate) / round.step);
  for (let j = i; j >= 0 && j >= i - back; j--) {
    if (!(track.f[j] & SPOTTED)) continue;
    if (j === i) return 1;
    const t = (tick - (round.t0 + (j + 1) * round.step)) / round.rate;
    return Math.max(0, 1 - Math.max(0, t) / FADE_SECONDS);
  }
  return 0;
}
