// The game's page in headless Chromium (SwiftShader's WebGL2) at a phone's portrait size with touch:
//   play    taps to start and drags the scanner with a finger; the canvas fills the page at the device's pixel ratio
//   bot     the bot zaps its way through level 1 in the page; its frame AT is compared with the desktop's
//           offscreen picture of the same frame (REFERENCE), and its save reaches IndexedDB
//   reload  the page comes back with that progress: the bot resumes after level 1
// usage: node page_test.mjs URL REFERENCE.png AT OUT_FOLDER
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { DecodePng, DifferentShare } from "./png.mjs";

// puppeteer-core lives in the folder scripts/web.sh installs it to (ZV_WEB_NODE).
const require = createRequire(path.resolve(process.env.ZV_WEB_NODE || ".", "package.json"));
const puppeteer = require("puppeteer-core");
const [url, reference, at, out] = process.argv.slice(2);
const phone = { width: 360, height: 640, isMobile: true, hasTouch: true };
let passed = 0, failed = 0;

function Check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  ok ? ++passed : ++failed;
}

// Console lines of the page, and a wait for one that matches.
function Watch(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  return {
    lines,
    async Until(pattern, seconds) {
      for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise((r) => setTimeout(r, 100)))
        if (lines.some((l) => pattern.test(l))) return true;
      return false;
    },
  };
}

// The mean of a picture's channels, 0 to 255.
function Brightness(picture) {
  let sum = 0;
  for (let i = 0; i < picture.rgba.length; i += 4) sum += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2];
  return sum / (picture.rgba.length / 4) / 3;
}

// The part of a picture from (x, y), w by h pixels.
function Crop(picture, x, y, w, h) {
  const rgba = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row)
    picture.rgba.copy(rgba, row * w * 4, ((y + row) * picture.width + x) * 4, ((y + row) * picture.width + x + w) * 4);
  return { width: w, height: h, rgba };
}

const Pause = (ms) => new Promise((r) => setTimeout(r, ms));
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "zv-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.ZV_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
});
try {
  // play: the menu, a tap, a drag.
  {
    const page = await browser.newPage();
    await page.setViewport({ ...phone, deviceScaleFactor: 2 });
    const log = Watch(page);
    await page.goto(`${url}?persist=0&quiet=1`);
    await page.waitForFunction(() => document.getElementById("loading").style.display === "none", { timeout: 60000 });
    const size = await page.evaluate(() => [canvas.width, canvas.height, getComputedStyle(canvas).touchAction]);
    Check(size[0] === 720 && size[1] === 1280 && size[2] === "none",
          `the canvas fills the page at the pixel ratio, touch is the game's (${size.join(" ")})`);
    // The menu once the splash is over: a bright picture that holds still.
    const Shot = async (name) => DecodePng(await page.screenshot(name ? { path: path.join(out, name) } : {}));
    let menu = await Shot(), steady = false;
    for (const end = Date.now() + 90000; !steady && Date.now() < end; ) {
      await Pause(1000);
      const next = await Shot();
      steady = Brightness(next) > 100 && DifferentShare(menu, next, 16) < 0.02;
      menu = next;
    }
    Check(steady, "the menu shows after the splash");
    await page.screenshot({ path: path.join(out, "menu.png") });
    await page.touchscreen.tap(180, 520);
    let started = false;
    for (const end = Date.now() + 60000; !started && Date.now() < end; ) {
      await Pause(1000);
      started = DifferentShare(menu, await Shot(), 16) > 0.2;
    }
    Check(started, "a tap starts the level (the menu gives way to the ride)");
    // Once the ride has brought the scanner up (a press before that is no drag), a finger on it carries it up and
    // to the left: where it stood, the bright floor shows.
    await Pause(9000);
    const Scanner = (picture) => Brightness(Crop(picture, 380, 800, 260, 160));
    const before = Scanner(await Shot());
    await page.touchscreen.touchStart(255, 440);
    for (let i = 1; i <= 20; ++i) {
      await page.touchscreen.touchMove(255 - 8 * i, 440 - 5 * i);
      await Pause(100);
    }
    const after = Scanner(await Shot("phone.png"));
    await page.touchscreen.touchEnd();
    Check(before < 60 && after > 120, `a held finger drags the scanner (its place ${before.toFixed(0)} -> ${after.toFixed(0)} bright)`);
    Check(!log.lines.some((l) => /page error|Aborted|abort\(/.test(l)), "the game runs on without errors");
    await page.close();
  }
  // bot: level 1 played by the bot in the page, frame AT drawn to a PNG there, the save kept.
  const botArgs = `--autoplay --levels 1 --seed 1`;
  {
    const page = await browser.newPage();
    await page.setViewport({ ...phone, deviceScaleFactor: 1 });
    const log = Watch(page);
    const shot = `--screenshot /frame.png --at-frame ${at} --width ${phone.width} --height ${phone.height}`;
    await page.goto(`${url}?quiet=1&args=${encodeURIComponent(botArgs + " " + shot)}`);
    const won = await log.Until(/^level 1 .*: victory/, 240);
    Check(won, "the bot wins level 1 in the page: " + (log.lines.find((l) => /^level 1 /.test(l)) || "no outcome"));
    await page.waitForFunction(() => Module.zvSyncedCount() > 0 && Module.zvSyncIdle(), { timeout: 30000 })
      .then(() => Check(true, "the save reached IndexedDB"), () => Check(false, "the save reached IndexedDB"));
    const bytes = await page.evaluate(() => Array.from(FS.readFile("/frame.png")));
    fs.writeFileSync(path.join(out, "frame.png"), Buffer.from(bytes));
    const share = DifferentShare(DecodePng(bytes), DecodePng(fs.readFileSync(reference)), 16);
    Check(share < 0.005, `frame ${at} matches the desktop's (${(share * 100).toFixed(3)} % of pixels off by more than 16)`);
    await page.close();
  }
  // reload: the same page again; the saved progress is where the bot goes on from.
  {
    const page = await browser.newPage();
    await page.setViewport({ ...phone, deviceScaleFactor: 1 });
    const log = Watch(page);
    await page.goto(`${url}?quiet=1&args=${encodeURIComponent(botArgs)}`);
    const next = await log.Until(/^(level \d+|bonus) /, 240);
    const first = log.lines.find((l) => /^(level \d+|bonus) /.test(l)) || "no outcome";
    Check(next && !/^level 1 /.test(first), "after a reload the bot resumes past level 1: " + first);
    await page.close();
  }
} finally {
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
