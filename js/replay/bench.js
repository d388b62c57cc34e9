// A drawing bench for a headless browser: 600 frames over the shown round,
// each waited out to the canvas's and the layout's completion.
const FRAMES = 600;

export function runBench(root, app, paint) {
  const round = app.round;
  const { from, to } = round.head;
  const canvas = root.querySelector("[data-replay-canvas]");
  const probe = document.createElement("canvas");
  probe.width = probe.height = 1;
  const reader = probe.getContext("2d", { willReadFrequently: true });
  const started = performance.now();
  const times = [];
  for (let k = 0; k < FRAMES; k++) {
    const begin = performance.now();
    app.tick = from + ((to - from) * k) / (FRAMES - 1);
    paint();
    reader.drawImage(canvas, 0, 0, 1, 1, 0, 0, 1, 1);
    reader.getImageData(0, 0, 1, 1);
    void root.offsetHeight;
    times.push(performance.now() - begin);
  }
  app.seek(from);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  const result = {
    frames: FRAMES, round: round.head.number, mean_ms: Number(mean.toFixed(3)),
    worst_ms: Number(Math.max(...times).toFixed(3)), first_frame_ms: Number(started.toFixed(1)),
  };
  const text = JSON.stringify(result);
  root.setAttribute("data-bench", text);
  document.title = "bench " + text;
  return result;
}
