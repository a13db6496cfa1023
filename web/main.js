// The game's page: loads the WebAssembly module and its assets, answers the module's WASI calls
// from a file tree in memory, draws its draw list on a canvas (Canvas 2D; SVG rasterised by the
// browser), hands it the pointer, the back key, the screen and the page's visibility, plays
// its sound through Web Audio and keeps its saved preferences in localStorage.

const params = new URLSearchParams(location.search);
const AUTOPLAY = params.has('autoplay');
const MUTE = params.has('mute');
const STATS = params.has('stats'); // the benchmark: frame times, each frame drawn to the end
const SCENE = params.get('scene') || ''; // start at this scene of the game (for its developers)
const SEED = Math.max(0, Math.min(0xffffffff, parseInt(params.get('seed') || '0', 10) || 0)); // a repeatable game
const CLEAR = '#fcf2e0'; // the desktop's clear colour (0.99, 0.95, 0.88)
const STORE_PREFIX = 'babycare:';
const PREFS_DIR = '/prefs';
const RATE = 44100; // the mixer's rate
const FONT = 'Comic Neue';

const canvas = document.getElementById('game');
const ctx = canvas.getContext('2d', { alpha: false });
const status = document.getElementById('status');

// ---------------------------------------------------------------- the file tree (WASI)

const ERR = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOTDIR: 54, NOTEMPTY: 55 };
const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };

class FileTree {
  constructor() {
    this.files = new Map(); // absolute path -> { data: Uint8Array, size, mtime }
    this.dirs = new Set(['/']);
  }
  static normal(path) {
    const out = [];
    for (const part of path.split('/')) {
      if (part === '' || part === '.') continue;
      if (part === '..') out.pop(); else out.push(part);
    }
    return '/' + out.join('/');
  }
  static parent(path) {
    const i = path.lastIndexOf('/');
    return i <= 0 ? '/' : path.slice(0, i);
  }
  mkdirs(dir) {
    while (!this.dirs.has(dir)) {
      this.dirs.add(dir);
      dir = FileTree.parent(dir);
    }
  }
  write(path, bytes) {
    path = FileTree.normal(path);
    this.mkdirs(FileTree.parent(path));
    this.files.set(path, { data: bytes, size: bytes.length, mtime: Date.now() });
  }
  read(path) {
    const f = this.files.get(FileTree.normal(path));
    return f ? f.data.subarray(0, f.size) : null;
  }
  list(dir) {
    const prefix = dir === '/' ? '/' : dir + '/';
    const names = new Set();
    for (const p of [...this.files.keys(), ...this.dirs]) {
      if (p.startsWith(prefix) && p.length > prefix.length) names.add(p.slice(prefix.length).split('/')[0]);
    }
    return [...names].sort();
  }
}

const tree = new FileTree();
let memory = null;
const textDecoder = new TextDecoder();
const textEncoder = new TextEncoder();

function view() { return new DataView(memory.buffer); }
function bytes(ptr, len) { return new Uint8Array(memory.buffer, ptr, len); }
function str(ptr, len) { return textDecoder.decode(bytes(ptr, len)); }

// Lines the module writes: stdout to the console's log, stderr to its warnings.
const lineBuffers = { 1: '', 2: '' };
const onLine = [];
function emit(fd, text) {
  lineBuffers[fd] += text;
  let nl;
  while ((nl = lineBuffers[fd].indexOf('\n')) >= 0) {
    const line = lineBuffers[fd].slice(0, nl);
    lineBuffers[fd] = lineBuffers[fd].slice(nl + 1);
    if (fd === 1) console.log(line); else console.warn(line);
    for (const f of onLine) f(line);
  }
}

class Wasi {
  constructor() {
    this.fds = new Map(); // fd -> { path, dir, pos, append }
    this.fds.set(3, { path: '/', dir: true, pos: 0 });
    this.nextFd = 4;
  }
  resolve(fd, ptr, len) {
    const base = this.fds.get(fd);
    if (!base || !base.dir) return null;
    const rel = str(ptr, len);
    return FileTree.normal(rel.startsWith('/') ? rel : base.path + '/' + rel);
  }
  imports() {
    const w = this;
    const ok = ERR.SUCCESS;
    return {
      environ_get: () => ok,
      environ_sizes_get: (countPtr, sizePtr) => { view().setUint32(countPtr, 0, true); view().setUint32(sizePtr, 0, true); return ok; },
      args_get: () => ok,
      args_sizes_get: (countPtr, sizePtr) => { view().setUint32(countPtr, 0, true); view().setUint32(sizePtr, 0, true); return ok; },
      clock_time_get: (id, _precision, out) => {
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
        view().setBigUint64(out, ns, true);
        return ok;
      },
      clock_res_get: (_id, out) => { view().setBigUint64(out, 1000n, true); return ok; },
      random_get: (ptr, len) => {
        for (let i = 0; i < len; i += 65536) crypto.getRandomValues(bytes(ptr + i, Math.min(65536, len - i)));
        return ok;
      },
      proc_exit: (code) => { throw new Error('the module exited with status ' + code); },
      sched_yield: () => ok,
      fd_prestat_get: (fd, out) => {
        if (fd !== 3) return ERR.BADF;
        view().setUint8(out, 0);
        view().setUint32(out + 4, 1, true);
        return ok;
      },
      fd_prestat_dir_name: (fd, ptr, len) => {
        if (fd !== 3) return ERR.BADF;
        if (len >= 1) bytes(ptr, 1)[0] = 47; // "/"
        return ok;
      },
      fd_fdstat_get: (fd, out) => {
        const v = view();
        let type = FILETYPE.CHAR;
        if (fd > 2) {
          const f = w.fds.get(fd);
          if (!f) return ERR.BADF;
          type = f.dir ? FILETYPE.DIR : FILETYPE.FILE;
        }
        v.setUint8(out, type);
        v.setUint16(out + 2, 0, true);
        v.setBigUint64(out + 8, 0xffffffffffffffffn, true);
        v.setBigUint64(out + 16, 0xffffffffffffffffn, true);
        return ok;
      },
      fd_fdstat_set_flags: () => ok,
      fd_filestat_get: (fd, out) => {
        const f = w.fds.get(fd);
        if (!f) return ERR.BADF;
        return w.stat(f.path, out);
      },
      path_filestat_get: (fd, _flags, ptr, len, out) => {
        const path = w.resolve(fd, ptr, len);
        return path === null ? ERR.BADF : w.stat(path, out);
      },
      path_open: (fd, _dirflags, ptr, len, oflags, _rb, _ri, fdflags, out) => {
        const path = w.resolve(fd, ptr, len);
        if (path === null) return ERR.BADF;
        const isDir = tree.dirs.has(path);
        let file = tree.files.get(path);
        if (oflags & 2 && !isDir) return file ? ERR.NOTDIR : ERR.NOENT; // O_DIRECTORY
        if (!isDir && !file) {
          if (!(oflags & 1)) return ERR.NOENT; // no O_CREAT
          if (!tree.dirs.has(FileTree.parent(path))) return ERR.NOENT;
          tree.write(path, new Uint8Array(0));
          file = tree.files.get(path);
        } else if (oflags & 4) {
          return ERR.EXIST; // O_EXCL
        }
        if (file && oflags & 8) { file.size = 0; file.mtime = Date.now(); } // O_TRUNC
        const n = w.nextFd++;
        w.fds.set(n, { path, dir: isDir, pos: 0, append: (fdflags & 1) !== 0 });
        view().setUint32(out, n, true);
        return ok;
      },
      fd_close: (fd) => (w.fds.delete(fd) ? ok : ERR.BADF),
      fd_sync: () => ok,
      fd_datasync: () => ok,
      fd_read: (fd, iovs, count, out) => {
        const f = w.fds.get(fd);
        if (!f || f.dir) return ERR.BADF;
        const file = tree.files.get(f.path);
        if (!file) return ERR.BADF;
        const v = view();
        let total = 0;
        for (let i = 0; i < count; i++) {
          const ptr = v.getUint32(iovs + i * 8, true);
          const len = v.getUint32(iovs + i * 8 + 4, true);
          const n = Math.max(0, Math.min(len, file.size - f.pos));
          bytes(ptr, n).set(file.data.subarray(f.pos, f.pos + n));
          f.pos += n;
          total += n;
          if (n < len) break;
        }
        v.setUint32(out, total, true);
        return ok;
      },
      fd_write: (fd, iovs, count, out) => {
        const v = view();
        let total = 0;
        const f = fd > 2 ? w.fds.get(fd) : null;
        if (fd > 2 && (!f || f.dir)) return ERR.BADF;
        for (let i = 0; i < count; i++) {
          const ptr = v.getUint32(iovs + i * 8, true);
          const len = v.getUint32(iovs + i * 8 + 4, true);
          if (fd === 1 || fd === 2) emit(fd, str(ptr, len));
          else if (fd > 2) w.writeAt(f, bytes(ptr, len));
          total += len;
        }
        v.setUint32(out, total, true);
        return ok;
      },
      fd_seek: (fd, offset, whence, out) => {
        const f = w.fds.get(fd);
        if (!f || f.dir) return ERR.BADF;
        const size = tree.files.get(f.path)?.size ?? 0;
        const base = whence === 0 ? 0 : whence === 1 ? f.pos : size;
        const pos = base + Number(offset);
        if (pos < 0) return ERR.INVAL;
        f.pos = pos;
        view().setBigUint64(out, BigInt(pos), true);
        return ok;
      },
      fd_tell: (fd, out) => {
        const f = w.fds.get(fd);
        if (!f) return ERR.BADF;
        view().setBigUint64(out, BigInt(f.pos), true);
        return ok;
      },
      fd_readdir: (fd, buf, bufLen, cookie, out) => {
        const f = w.fds.get(fd);
        if (!f || !f.dir) return ERR.BADF;
        const names = tree.list(f.path);
        const v = view();
        let used = 0;
        for (let i = Number(cookie); i < names.length && used < bufLen; i++) {
          const name = textEncoder.encode(names[i]);
          const full = f.path === '/' ? '/' + names[i] : f.path + '/' + names[i];
          const entry = new Uint8Array(24 + name.length);
          const ev = new DataView(entry.buffer);
          ev.setBigUint64(0, BigInt(i + 1), true);
          ev.setBigUint64(8, BigInt(i + 1), true);
          ev.setUint32(16, name.length, true);
          ev.setUint8(20, tree.dirs.has(full) ? FILETYPE.DIR : FILETYPE.FILE);
          entry.set(name, 24);
          const n = Math.min(entry.length, bufLen - used);
          bytes(buf + used, n).set(entry.subarray(0, n));
          used += n;
        }
        v.setUint32(out, used, true);
        return ok;
      },
      path_create_directory: (fd, ptr, len) => {
        const path = w.resolve(fd, ptr, len);
        if (path === null) return ERR.BADF;
        if (tree.dirs.has(path) || tree.files.has(path)) return ERR.EXIST;
        if (!tree.dirs.has(FileTree.parent(path))) return ERR.NOENT;
        tree.dirs.add(path);
        return ok;
      },
      path_remove_directory: (fd, ptr, len) => {
        const path = w.resolve(fd, ptr, len);
        if (path === null) return ERR.BADF;
        if (!tree.dirs.has(path)) return tree.files.has(path) ? ERR.NOTDIR : ERR.NOENT;
        if (tree.list(path).length) return ERR.NOTEMPTY;
        tree.dirs.delete(path);
        return ok;
      },
      path_unlink_file: (fd, ptr, len) => {
        const path = w.resolve(fd, ptr, len);
        if (path === null) return ERR.BADF;
        if (tree.dirs.has(path)) return ERR.ISDIR;
        if (!tree.files.delete(path)) return ERR.NOENT;
        preferencesWritten(path);
        return ok;
      },
      path_rename: (fd, ptr, len, fd2, ptr2, len2) => {
        const from = w.resolve(fd, ptr, len);
        const to = w.resolve(fd2, ptr2, len2);
        if (from === null || to === null) return ERR.BADF;
        const file = tree.files.get(from);
        if (!file) return ERR.NOENT;
        if (tree.dirs.has(to)) return ERR.ISDIR;
        tree.files.delete(from);
        tree.files.set(to, file);
        preferencesWritten(to);
        return ok;
      },
      poll_oneoff: () => ERR.INVAL,
    };
  }
  writeAt(f, data) {
    const file = tree.files.get(f.path);
    if (f.append) f.pos = file.size;
    const end = f.pos + data.length;
    if (end > file.data.length) {
      const grown = new Uint8Array(Math.max(end, file.data.length * 2, 256));
      grown.set(file.data.subarray(0, file.size));
      file.data = grown;
    }
    file.data.set(data, f.pos);
    f.pos = end;
    file.size = Math.max(file.size, end);
    file.mtime = Date.now();
  }
  stat(path, out) {
    const v = view();
    const isDir = tree.dirs.has(path);
    const file = tree.files.get(path);
    if (!isDir && !file) return ERR.NOENT;
    for (let i = 0; i < 64; i += 8) v.setBigUint64(out + i, 0n, true);
    v.setUint8(out + 16, isDir ? FILETYPE.DIR : FILETYPE.FILE);
    v.setBigUint64(out + 24, 1n, true);
    v.setBigUint64(out + 32, BigInt(file ? file.size : 0), true);
    const t = BigInt(file ? file.mtime : 0) * 1000000n;
    v.setBigUint64(out + 40, t, true);
    v.setBigUint64(out + 48, t, true);
    v.setBigUint64(out + 56, t, true);
    return ERR.SUCCESS;
  }
}

// ---------------------------------------------------------------- assets

// A pack is a little-endian uint32 length, a JSON index of [path, bytes] pairs, then the files.
async function loadPack(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(name + ': ' + response.status);
  const buffer = new Uint8Array(await response.arrayBuffer());
  const indexLength = new DataView(buffer.buffer).getUint32(0, true);
  const index = JSON.parse(textDecoder.decode(buffer.subarray(4, 4 + indexLength)));
  let at = 4 + indexLength;
  for (const [path, size] of index) {
    tree.write('/assets/' + path, buffer.subarray(at, at + size));
    at += size;
  }
}

// ---------------------------------------------------------------- saved preferences

let storageWarned = false;
function storageWarning(what, error) {
  if (!storageWarned) {
    storageWarned = true;
    console.warn('Saved progress ' + what + ' (' + (error && error.name || error) + '): this visit plays without it');
  }
}

// The stored files go into the tree before the game opens its preferences.
function restorePreferences() {
  tree.mkdirs(PREFS_DIR);
  try {
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key && key.startsWith(STORE_PREFIX)) {
        tree.write(PREFS_DIR + '/' + key.slice(STORE_PREFIX.length), textEncoder.encode(localStorage.getItem(key)));
      }
    }
  } catch (e) {
    storageWarning('cannot be read', e);
  }
}

// The store saves by renaming a finished file over the old one: what it saved goes to the
// browser's storage at the end of that frame, not only when the page is hidden (a tab can be
// killed without a word, and its last save must last).
let preferencesPending = false;
function preferencesWritten(path) {
  if (path.startsWith(PREFS_DIR + '/')) preferencesPending = true;
}
function keepWrittenPreferences() {
  if (preferencesPending) {
    preferencesPending = false;
    keepPreferences();
  }
}

// The tree's preference files go back to the store (a file the game set aside as damaged
// stays there under its own name).
function keepPreferences() {
  try {
    const present = new Set(tree.list(PREFS_DIR));
    for (const name of present) {
      const data = tree.read(PREFS_DIR + '/' + name);
      if (data && !name.endsWith('.tmp')) {
        const text = textDecoder.decode(data);
        if (localStorage.getItem(STORE_PREFIX + name) !== text) localStorage.setItem(STORE_PREFIX + name, text);
      }
    }
    for (let i = localStorage.length - 1; i >= 0; i--) {
      const key = localStorage.key(i);
      if (key && key.startsWith(STORE_PREFIX) && !present.has(key.slice(STORE_PREFIX.length))) localStorage.removeItem(key);
    }
  } catch (e) {
    storageWarning('cannot be kept', e);
  }
}

// ---------------------------------------------------------------- drawing

const ITEM_WORDS = 32;
const I = { kind: 0, name: 1, corners: 2, color: 10, fillStart: 14, fillCount: 15, clipped: 16, clip: 17, fontPixels: 21, alignH: 22, alignV: 23, rasterWidth: 24 };
const KIND = { SPRITE: 0, SOLID: 1, TEXT: 2 };
const EVICT_AFTER_FRAMES = 600;

class Renderer {
  constructor() {
    this.names = [];        // interned names of the module, by id
    this.pictures = new Map(); // sprite file -> { image, ready, failed, aspect }
    this.rasters = new Map();  // "id:width" or a text key -> { canvas, used }
    this.tinted = new Map();   // raster key + colour -> { canvas, used }
    this.frame = 0;
    this.scale = 0;
  }
  name(id) {
    let s = this.names[id];
    if (s === undefined) {
      s = str(exports.bc_name(id), exports.bc_name_length(id));
      this.names[id] = s;
    }
    return s;
  }
  picture(file) {
    let p = this.pictures.get(file);
    if (!p) {
      p = { image: new Image(), ready: false, failed: false };
      this.pictures.set(file, p);
      const data = tree.read(file);
      if (!data) {
        p.failed = true;
        console.warn('Sprite ' + file + ': not in the assets');
        return p;
      }
      const url = URL.createObjectURL(new Blob([data], { type: 'image/svg+xml' }));
      p.image.src = url;
      p.image.decode().then(() => { p.ready = true; }, () => {
        p.failed = true;
        console.warn('Sprite ' + file + ': cannot rasterise');
      }).finally(() => URL.revokeObjectURL(url));
    }
    return p;
  }
  // The sprite rasterised at that width (its height keeps the picture's shape).
  spriteRaster(id, width) {
    const key = id + ':' + width;
    let r = this.rasters.get(key);
    if (r) { r.used = this.frame; return r.canvas; }
    const p = this.picture(this.name(id));
    if (!p.ready) return null;
    const w = p.image.naturalWidth || width, h = p.image.naturalHeight || width;
    const c = document.createElement('canvas');
    c.width = width;
    c.height = Math.max(1, Math.round(width * h / w));
    c.getContext('2d').drawImage(p.image, 0, 0, c.width, c.height);
    this.rasters.set(key, { canvas: c, used: this.frame });
    return c;
  }
  // White text wrapped at the box's width, lines aligned as asked.
  textRaster(id, pixels, alignH, wrap) {
    const key = 't' + id + ':' + pixels + ':' + alignH + ':' + wrap;
    let r = this.rasters.get(key);
    if (r) { r.used = this.frame; return r.canvas; }
    const font = 'bold ' + pixels + 'px "' + FONT + '"';
    const m = document.createElement('canvas').getContext('2d');
    m.font = font;
    const lines = [];
    for (const para of this.name(id).split('\n')) {
      let line = '';
      for (const word of para.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && wrap > 0 && m.measureText(next).width > wrap) { lines.push(line); line = word; } else line = next;
      }
      lines.push(line);
    }
    const metrics = m.measureText('Ag');
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent ?? pixels * 0.9);
    const lineHeight = Math.ceil(ascent + (metrics.fontBoundingBoxDescent ?? pixels * 0.3));
    const width = Math.max(1, Math.ceil(Math.max(...lines.map((l) => m.measureText(l).width))));
    const c = document.createElement('canvas');
    c.width = width;
    c.height = Math.max(1, lineHeight * lines.length);
    const g = c.getContext('2d');
    g.font = font;
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.textAlign = alignH === 0 ? 'left' : alignH === 2 ? 'right' : 'center';
    const x = alignH === 0 ? 0 : alignH === 2 ? width : width / 2;
    lines.forEach((l, i) => g.fillText(l, x, i * lineHeight + ascent));
    this.rasters.set(key, { canvas: c, used: this.frame });
    return c;
  }
  // The raster multiplied by the colour, as the desktop tints its textures.
  tint(key, source, r, g, b) {
    const k = key + '|' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
    let t = this.tinted.get(k);
    if (t && t.source === source) { t.used = this.frame; return t.canvas; }
    const c = document.createElement('canvas');
    c.width = source.width;
    c.height = source.height;
    const x = c.getContext('2d');
    x.drawImage(source, 0, 0);
    x.globalCompositeOperation = 'multiply';
    x.fillStyle = `rgb(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)})`;
    x.fillRect(0, 0, c.width, c.height);
    x.globalCompositeOperation = 'destination-in';
    x.drawImage(source, 0, 0);
    this.tinted.set(k, { canvas: c, source, used: this.frame });
    return c;
  }
  evict() {
    for (const cache of [this.rasters, this.tinted]) {
      for (const [k, v] of cache) if (this.frame - v.used > EVICT_AFTER_FRAMES) cache.delete(k);
    }
  }
  draw(count) {
    this.frame++;
    const scale = canvas.height / 1080;
    if (Math.abs(scale - this.scale) > 1e-4) { // a new screen: pictures start afresh
      this.scale = scale;
      this.rasters.clear();
      this.tinted.clear();
    }
    const f = new Float32Array(memory.buffer, exports.bc_items(), count * ITEM_WORDS);
    const n = new Int32Array(memory.buffer, exports.bc_items(), count * ITEM_WORDS);
    const fills = new Float32Array(memory.buffer, exports.bc_fills());
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = CLEAR;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    let clipKey = null;
    for (let i = 0; i < count; i++) {
      const o = i * ITEM_WORDS;
      if (n[o + I.clipped]) {
        const cx = f[o + I.clip], cy = f[o + I.clip + 1], cw = f[o + I.clip + 2], ch = f[o + I.clip + 3];
        if (cw < 0.5 || ch < 0.5) continue; // an empty clip shows nothing
        const x0 = Math.floor(cx), y0 = Math.floor(cy), x1 = Math.ceil(cx + cw), y1 = Math.ceil(cy + ch);
        const key = x0 + ',' + y0 + ',' + x1 + ',' + y1;
        if (key !== clipKey) {
          if (clipKey !== null) ctx.restore();
          ctx.save();
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.beginPath();
          ctx.rect(x0, y0, x1 - x0, y1 - y0);
          ctx.clip();
          clipKey = key;
        }
      } else if (clipKey !== null) {
        ctx.restore();
        clipKey = null;
      }
      this.drawItem(f, n, o, fills);
    }
    if (clipKey !== null) ctx.restore();
    if (this.frame % 120 === 0) this.evict();
  }
  drawItem(f, n, o, fills) {
    const kind = n[o + I.kind];
    const c = o + I.corners;
    const r = f[o + I.color], g = f[o + I.color + 1], b = f[o + I.color + 2], a = f[o + I.color + 3];
    const x0 = f[c], y0 = f[c + 1], x1 = f[c + 2], y1 = f[c + 3], x3 = f[c + 6], y3 = f[c + 7];
    if (kind === KIND.TEXT) {
      const boxW = Math.hypot(x1 - x0, y1 - y0), boxH = Math.hypot(x3 - x0, y3 - y0);
      if (boxW <= 0 || boxH <= 0) return;
      const px = Math.min(1000, Math.max(1, Math.round(f[o + I.fontPixels])));
      const alignH = n[o + I.alignH], alignV = n[o + I.alignV];
      const id = n[o + I.name];
      let t = this.textRaster(id, px, alignH, Math.round(boxW));
      if (r < 1 || g < 1 || b < 1) t = this.tint('t' + id + ':' + px + ':' + alignH + ':' + Math.round(boxW), t, r, g, b);
      const x = alignH === 0 ? 0 : alignH === 1 ? (boxW - t.width) / 2 : boxW - t.width;
      const y = alignV === 0 ? 0 : alignV === 1 ? (boxH - t.height) / 2 : boxH - t.height;
      // The box's own axes, so rotated text turns with its box.
      const ux = (x1 - x0) / boxW, uy = (y1 - y0) / boxW, vx = (x3 - x0) / boxH, vy = (y3 - y0) / boxH;
      ctx.setTransform(ux, uy, vx, vy, x0 + ux * x + vx * y, y0 + uy * x + vy * y);
      ctx.globalAlpha = a;
      ctx.drawImage(t, 0, 0);
      return;
    }
    let image = null;
    if (kind === KIND.SPRITE) {
      const id = n[o + I.name], width = n[o + I.rasterWidth];
      image = this.spriteRaster(id, width);
      if (!image) return; // not rasterised yet (the browser decodes SVG asynchronously)
      if (r < 1 || g < 1 || b < 1) image = this.tint(id + ':' + width, image, r, g, b);
    }
    // The unit square onto the item's parallelogram.
    ctx.setTransform(x1 - x0, y1 - y0, x3 - x0, y3 - y0, x0, y0);
    ctx.globalAlpha = a;
    const fillStart = n[o + I.fillStart];
    if (fillStart >= 0) {
      const count = n[o + I.fillCount];
      if (count === 0) return;
      ctx.save();
      ctx.beginPath();
      for (let v = 0; v < count; v += 3) {
        const p = 2 * (fillStart + v);
        ctx.moveTo(fills[p], fills[p + 1]);
        ctx.lineTo(fills[p + 2], fills[p + 3]);
        ctx.lineTo(fills[p + 4], fills[p + 5]);
        ctx.closePath();
      }
      ctx.clip();
    }
    if (image) {
      ctx.drawImage(image, 0, 0, 1, 1);
    } else {
      ctx.fillStyle = `rgb(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)})`;
      ctx.fillRect(0, 0, 1, 1);
    }
    if (fillStart >= 0) ctx.restore();
  }
}

// ---------------------------------------------------------------- sound

// The module's mixer runs on the page's thread; a worklet plays what it made, resampled to the
// device's rate when that is not the mixer's.
const WORKLET = `
class MixerFeed extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.at = 0;
    this.step = ${RATE} / sampleRate;
    this.port.onmessage = (e) => this.chunks.push(e.data);
  }
  process(_inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    for (let i = 0; i < left.length; i++) {
      while (this.chunks.length && this.at * 2 >= this.chunks[0].length) {
        this.at -= this.chunks[0].length / 2;
        this.chunks.shift();
      }
      if (!this.chunks.length) { left[i] = right[i] = 0; continue; }
      const c = this.chunks[0], k = Math.floor(this.at) * 2;
      left[i] = c[k];
      right[i] = c[k + 1];
      this.at += this.step;
    }
    return true;
  }
}
registerProcessor('mixer-feed', MixerFeed);
`;

class Sound {
  constructor() {
    this.context = null;
    this.node = null;
    this.sent = 0;     // mixer frames handed to the worklet
    this.started = 0;  // the context's time when the first of them played
    this.heard = 0;
  }
  // Browsers keep sound locked until the page is activated, and a touch activates it only when
  // the finger lifts: this runs on every press and lift, and starts or resumes the device from
  // inside the event (an earlier try that the browser refused is simply made again).
  unlock() {
    if (MUTE) return;
    if (this.context) {
      const state = this.context.state; // 'interrupted' too, on some phones after a call
      if (state !== 'running' && state !== 'closed' && !document.hidden) this.context.resume().catch(() => {});
      return;
    }
    if (navigator.userActivation && !navigator.userActivation.isActive) return; // not yet allowed
    try {
      const AC = window.AudioContext || window.webkitAudioContext;
      let context;
      try { context = new AC({ sampleRate: RATE, latencyHint: 'interactive' }); } catch { context = new AC(); }
      this.context = context;
      context.resume().catch(() => {});
      const url = URL.createObjectURL(new Blob([WORKLET], { type: 'text/javascript' }));
      context.audioWorklet.addModule(url).then(() => {
        this.node = new AudioWorkletNode(context, 'mixer-feed', { outputChannelCount: [2] });
        this.node.connect(context.destination);
        this.sent = 0;
        this.started = context.currentTime;
      }).catch((e) => console.warn('No sound: ' + e)).finally(() => URL.revokeObjectURL(url));
    } catch (e) {
      console.warn('No sound: ' + e);
    }
  }
  // Called every frame: keeps about a tenth of a second made ahead; without a device the
  // mixer still runs at the frame's pace, so sounds end as they would.
  feed(dt) {
    let frames;
    if (this.node && this.context.state === 'running') {
      const played = (this.context.currentTime - this.started) * RATE;
      if (this.sent < played) this.sent = played; // the device ran dry: start again from now
      frames = Math.floor(played + 0.1 * RATE - this.sent);
    } else {
      frames = Math.round(dt * RATE);
    }
    frames = Math.min(frames, 8192);
    if (frames <= 0) return;
    const made = exports.bc_audio(frames);
    if (this.node && this.context.state === 'running') {
      const chunk = new Float32Array(memory.buffer, exports.bc_audio_buffer(), made * 2).slice();
      let peak = 0;
      for (let i = 0; i < chunk.length; i += 8) peak = Math.max(peak, Math.abs(chunk[i]));
      this.heard = Math.max(this.heard * 0.98, peak); // for the tests: is anything playing?
      this.node.port.postMessage(chunk, [chunk.buffer]);
      this.sent += made;
    }
  }
  pause(paused) {
    if (!this.context) return;
    if (paused) this.context.suspend(); else this.context.resume().then(() => {
      this.sent = 0;
      this.started = this.context.currentTime;
    });
  }
}

// ---------------------------------------------------------------- the game

let exports = null;
const renderer = new Renderer();
const sound = new Sound();

function fitCanvas() {
  const dpr = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(window.innerWidth * dpr));
  const h = Math.max(1, Math.round(window.innerHeight * dpr));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    // Shown at exactly the window's inner size: a phone's 100vh is the height without its
    // address bar, which would stretch the picture and hide its bottom under the bar.
    canvas.style.width = window.innerWidth + 'px';
    canvas.style.height = window.innerHeight + 'px';
  }
  return { w, h, dpr };
}

// The screen's safe area (a home bar, an installed app's status bar, a notch), as the page's
// env(safe-area-inset-*) gives it, in drawable pixels. Read every frame and passed on when it
// changes: a phone may settle the insets some frames after it turned.
const safeArea = document.getElementById('safe-area');
let insetsSent = '';
function fitInsets(dpr) {
  const style = getComputedStyle(safeArea);
  const px = (v) => Math.max(0, parseFloat(v) || 0) * dpr;
  const insets = [px(style.paddingLeft), px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom)];
  const key = insets.join(' ');
  if (key !== insetsSent) {
    insetsSent = key;
    exports.bc_insets(...insets);
  }
}

function toDrawable(e) {
  const rect = canvas.getBoundingClientRect();
  return [(e.clientX - rect.left) * canvas.width / rect.width, (e.clientY - rect.top) * canvas.height / rect.height];
}

function installInput() {
  // The primary pointer: the mouse or the first finger; others are ignored until it lifts.
  let primary = null;
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    sound.unlock();
    if (primary !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    primary = e.pointerId;
    canvas.setPointerCapture?.(e.pointerId);
    exports.bc_pointer(0, ...toDrawable(e));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === primary || (primary === null && e.pointerType === 'mouse')) exports.bc_pointer(1, ...toDrawable(e));
  });
  const end = (kind) => (e) => {
    if (e.pointerId !== primary) return;
    primary = null;
    exports.bc_pointer(kind, ...toDrawable(e));
  };
  // A finger activates the page as it lifts: only then may sound and the full screen start.
  const activated = (e) => {
    sound.unlock();
    enterFullScreen(e);
  };
  canvas.addEventListener('pointerup', (e) => { activated(e); end(2)(e); });
  document.addEventListener('touchend', () => sound.unlock(), { passive: true });
  canvas.addEventListener('pointercancel', end(3));
  canvas.addEventListener('lostpointercapture', end(3));
  // No menus, selection, zoom or scrolling from the page itself.
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'touchmove']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  // Escape, and the browser's back where it asks the page first, are the back key.
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.repeat) { e.preventDefault(); exports.bc_back_key(); }
  });
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    exports.bc_back_key();
    history.pushState({ game: true }, '');
  });
  window.addEventListener('focus', () => exports.bc_focus(1));
  window.addEventListener('blur', () => exports.bc_focus(0));
  document.addEventListener('visibilitychange', () => {
    exports.bc_visible(document.hidden ? 0 : 1);
    sound.pause(document.hidden);
    if (document.hidden) keepPreferences();
  });
  window.addEventListener('pagehide', () => { exports.bc_save(); keepPreferences(); });
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
}

// A first touch on a phone asks for the whole screen in landscape, where the browser allows it
// (not on iOS Safari: the game plays in the page as it is).
let fullScreenAsked = false;
function enterFullScreen(e) {
  if (fullScreenAsked || e.pointerType !== 'touch' || AUTOPLAY || window.matchMedia('(display-mode: fullscreen)').matches) return;
  fullScreenAsked = true;
  const el = document.documentElement;
  if (!el.requestFullscreen) return;
  el.requestFullscreen({ navigationUI: 'hide' }).then(() => screen.orientation?.lock?.('landscape')).catch(() => {});
}

function resize() {
  const { w, h, dpr } = fitCanvas();
  exports.bc_resize(w, h, dpr);
  fitInsets(dpr);
}

const AUTOSAVE_SECONDS = 5;
let sinceSave = 0;
let last = 0;
function frame(now) {
  const dt = last ? Math.min(0.25, (now - last) / 1000) : 1 / 60;
  last = now;
  if (!document.hidden) {
    const start = performance.now();
    fitInsets(fitCanvas().dpr);
    const count = exports.bc_frame(dt);
    sound.feed(dt);
    renderer.draw(count);
    // The game keeps its values in memory until it saves, as a phone app does until it goes to
    // the background; a page may be closed by the system with no word at all, so it saves
    // every few seconds of play too.
    sinceSave += dt;
    if (sinceSave >= AUTOSAVE_SECONDS && !AUTOPLAY) {
      sinceSave = 0;
      exports.bc_save();
    }
    keepWrittenPreferences();
    if (STATS) {
      ctx.getImageData(0, 0, 1, 1); // the browser draws the frame now, inside the time taken
      const ms = performance.now() - start;
      const s = (window.babycareStats ??= { frames: 0, totalMs: 0, worstMs: 0, scene: '' });
      const scene = window.babycareProbe ? window.babycareProbe('scene') : '';
      if (scene !== s.scene) Object.assign(s, { frames: 0, totalMs: 0, worstMs: 0, scene });
      s.frames++;
      s.totalMs += ms;
      s.worstMs = Math.max(s.worstMs, ms);
    }
    if (!firstFrameDrawn && count > 0) {
      firstFrameDrawn = true;
      performance.mark('babycare-first-frame');
    }
  }
  requestAnimationFrame(frame);
}
let firstFrameDrawn = false;

function show(text) {
  status.textContent = text;
  status.hidden = false;
}

async function main() {
  const loads = [
    WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch('babycare.wasm')) : fetch('babycare.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)),
    loadPack('data.pack'), loadPack('art.pack'), loadPack('sound.pack'),
    document.fonts.load('bold 40px "' + FONT + '"'),
  ];
  const [module] = await Promise.all(loads);
  restorePreferences();
  const wasi = new Wasi();
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.imports(),
    env: {
      // The grown-ups' gate opens addresses in a new tab.
      open_url: (ptr, len) => { window.open(str(ptr, len), '_blank', 'noopener'); },
    },
  });
  exports = instance.exports;
  memory = exports.memory;
  exports._initialize();
  const { w, h, dpr } = fitCanvas();
  fitInsets(dpr);
  const scene = textEncoder.encode(SCENE).subarray(0, 256);
  bytes(exports.bc_scene_buffer(), scene.length).set(scene);
  if (exports.bc_start(w, h, dpr, (AUTOPLAY ? 1 : 0) | (MUTE ? 2 : 0), SEED, scene.length) !== 0) {
    show('The game cannot start.');
    console.error('babycare: the game cannot start');
    return;
  }
  keepPreferences(); // a damaged store was set aside at the start
  installInput();
  if (AUTOPLAY) {
    onLine.push((line) => {
      if (/^autoplay: \d+ of \d+ minigames? completed/.test(line)) {
        document.title = line;
        show(line);
      }
    });
    // Let the page show itself first, then play the whole game as fast as frames can run.
    await new Promise((r) => setTimeout(r, 0));
    exports.bc_autoplay();
  }
  requestAnimationFrame(frame);
  // For the page's tests: what the game shows (see bc_probe), never input.
  window.babycareHeard = () => sound.heard;
  window.babycareProbe = (query) => {
    const q = textEncoder.encode(query);
    bytes(exports.bc_probe_buffer(), q.length).set(q);
    const p = exports.bc_probe(q.length);
    const end = new Uint8Array(memory.buffer, p).indexOf(0);
    return JSON.parse(str(p, end));
  };
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
  }
}

main().catch((e) => {
  console.error('babycare: ' + (e && e.stack || e));
  show('The game cannot start: ' + e);
});
