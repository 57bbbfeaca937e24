// What the page's scripts share, for the check of their types: the objects
// each script adds to window.Syn, the program's Module (its exports from
// web_main.cpp, the runtime methods frontends/web/CMakeLists.txt exports, and
// what the page gives it), and the names the test scripts read on window.

// ------------------------------------------------------------ the program

/** The program's file system (the runtime's FS), as far as the page uses it. */
interface SynFileSystem {
  readdir(path: string): string[];
  readFile(path: string): Uint8Array<ArrayBuffer>;
  writeFile(path: string, data: Uint8Array | string): void;
  stat(path: string): {mode: number};
  isFile(mode: number): boolean;
}

/** What the page gives the program (site/page.js), for page_bridge.js. */
interface SynPageCalls {
  showFrame(rgba: number, borderRgb: number, rects: number, count: number): void;
  tone(freqHz: number, leadS: number): void;
  programEnded(exitCode: number, textScreen: string): void;
}

/**
 * The program's Module: the page sets the options before synonyms.js loads,
 * and the runtime adds the rest to the same object.
 */
interface SynModule {
  // the page's options
  canvas?: HTMLCanvasElement;
  synPage: SynPageCalls;
  print(text: string): void;
  printErr(text: string): void;
  onAbort?(what: unknown): void;
  onRuntimeInitialized(): void;
  getPreloadedPackage?(name: string, size: number): ArrayBuffer | null;
  instantiateWasm?(imports: WebAssembly.Imports,
                   receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void): object;
  // what the page and page_bridge.js keep on it
  synWake: (() => void) | null;
  synGameGone?: boolean;
  // the runtime
  HEAPU8: Uint8Array<ArrayBuffer>;
  HEAP32: Int32Array;
  FS: SynFileSystem;
  callMain(args: string[]): void;
  UTF8ToString(at: number): string;
  stringToUTF8(text: string, at: number, size: number): void;
  lengthBytesUTF8(text: string): number;
  _malloc(size: number): number;
  _free(at: number): void;
  // web_main.cpp
  _syn_key_down(code: number, key: number, modifiers: number): number;
  _syn_text_changed(given: number, now: number): void;
  _syn_page_leaving(): void;
  _syn_page_shown(): void;
  _syn_round_words(): number;
  _syn_check_word_list(bytes: number, size: number, isSource: number): number;
  _syn_checked_list_data(): number;
  _syn_checked_list_size(): number;
  _syn_checked_list_table(): number;
  _syn_checked_list_former_table(): number;
  _syn_checked_list_record(): number;
  _syn_export_record(listName: number, own: number): number;
  _syn_export_name(): number;
  _syn_progress_report(listName: number, own: number): number;
  _syn_progress_ok(): number;
  _syn_show_word_list(bytes: number, size: number): number;
  _syn_max_list_bytes(): number;
  _syn_merge_results(loaded: number, loadedSize: number, saved: number, savedSize: number, stored: number,
                     storedSize: number): number;
  _syn_merged_results_data(): number;
  _syn_results_readable(bytes: number, size: number): number;
}

declare var Module: SynModule;

// ------------------------------------------------------------ stored data

/** A tab's entry: the files its game wrote, and the results file it started from. */
interface SynEntry {
  id: string;
  table: string;
  loaded: Uint8Array;
  files: Map<string, Uint8Array>;
}

// ------------------------------------------------------------ word lists

type SynListField = 'word' | 'synonym' | 'meaning';
type SynListRow = Record<SynListField, string>;
/** A list as the editor holds it. */
interface SynList {
  title: string;
  baseTime: string;
  rows: SynListRow[];
}
/** A problem of a list: its source line (0: none), the field it is about (null: the entry). */
interface SynListProblem {
  line: number;
  warning: boolean;
  field: SynListField | null;
  text: string;
}
/** The list the game plays (word_lists.js). */
interface SynChosenList {
  name: string;
  file: Uint8Array;
  results?: string;   // a table of the list's own
  formerResults?: string;  // the name that table had before
  record?: string;    // the name its learning record is stored under, where not the game's own
  shipped?: boolean;  // a list of the menu
}

// ------------------------------------------------------------ the class view

/** Why a learner's export is refused: its line (0: the file as a whole), in Russian and English. */
interface SynRefusal {
  line: number;
  ru: string;
  en: string;
}
/** The list an export is of. */
interface SynListId {
  key: string;
  title: string;
  digest: string;
}
type SynMode = 'classic' | 'practice' | 'mistakes';
/** A round of an export; `text` is its line. */
interface SynRound {
  time: string;
  game: string;
  mode: SynMode;
  entry: number;
  word: string;
  answer: string;
  found: boolean;
  wrong: number;
  ms: number;
  points: number;
  text: string;
}
interface SynExport {
  list: SynListId;
  player: string;
  rounds: SynRound[];
}
interface SynGame {
  start: string;
  mode: SynMode;
  rounds: number;
  total: number;
  found: number;
  missed: number;
}
interface SynLearner {
  name: string;
  games: SynGame[];
}
/** A word the class missed: by how many learners, how often, and how many learners met it. */
interface SynMissedWord {
  entry: number;
  word: string;
  answer: string;
  learners: number;
  misses: number;
  met: number;
}
/** The class of one list (class_exports.js). */
interface SynClass {
  add(exported: SynExport): SynRefusal | null;
  games(): SynLearner[];
  missed(): SynMissedWord[];
  list(): SynListId | null;
}

// ------------------------------------------------------------ window.Syn

interface SynParts {
  program: {
    file: string;
    simd: boolean;
    unpackHere: Promise<boolean>;
    options<T extends object>(own: T): T;
    loadRuntime(failed: (what: string) => void): void;
  };
  resultsMerge: {
    kResultsFile: string;
    kRecordFile: string;
    isRecord(name: string): boolean;
    putFile(files: Map<string, Uint8Array>, name: string, loaded: Uint8Array, bytes: Uint8Array): void;
    resultsReadable(bytes: Uint8Array): boolean;
  };
  storedData: {
    kEntryPrefix: string;
    toBase64(bytes: Uint8Array): string;
    fromBase64(text: string): Uint8Array<ArrayBuffer>;
    local(): Storage | null;
    readJson(key: string): any;
    plainFiles(files: Map<string, Uint8Array>, asText: boolean): Record<string, Uint8Array | string>;
    usableFiles(table: unknown, where: string, asText: boolean, problems: string[]): Map<string, Uint8Array>;
    oldTable(key: string, problems: string[]): Map<string, Uint8Array> | null;
    usableRecord(value: unknown, key: string, problems: string[]):
        {files: Map<string, Uint8Array>, merged: Map<string, number>};
    usableEntry(key: string, text: string | null, table: string, problems: string[]): SynEntry | null;
    entryText(entry: SynEntry): string;
    newId(): string;
  };
  resultsDatabase: {
    open(why: string[], version?: number): Promise<IDBDatabase | null>;
    mergeIntoRecord(database: IDBDatabase, key: string, own: SynEntry | null, problems: string[]):
        Promise<Map<string, Uint8Array>>;
  };
  storage: {
    restore(folder: string): Promise<void>;
    store(folder: string, now: boolean): Promise<void>;
    useTableOf(list: string, former?: string): void;
    useRecordName(name: string): void;
  };
  listMessages: {
    translate(message: string): string;
    translateReport(report: string): string[];
  };
  wordLists: {
    kClassicList: string;
    choose(): Promise<SynChosenList | null>;
    showInUse(name: string): void;
    showProblem(text: string): void;
    closeNotice(): void;
    fillMenu(chosen: string, playing?: string): void;
  };
  playMode: {
    chosen(): string;
    programArguments(): string[];
    useList(name: string, own: boolean): void;
    list(): {name: string, own: boolean};
  };
  progressPanel: {
    open(): void;
    close(): void;
  };
  display: {
    showFrame(rgba: number, borderRgb: number, rects: number, count: number): void;
    layout(): void;
    setScreenLabel(russian: string, english: string): void;
    toggleFullScreen(): void;
  };
  sound: {
    start(): void;
    tone(freqHz: number, leadS: number): void;
    silence(): void;
  };
  caption: {
    update(): void;
  };
  awake: {
    setInGame(running: boolean): void;
    held(): boolean;
  };
  keys: {
    setRunning(on: boolean): void;
    focusGame(event?: Event): void;
  };
  offline: {
    register(): void;
    keepStorage(): void;
  };
  listSource: {
    kFields: SynListField[];
    kHeaderLines: number;
    isEmpty(row: SynListRow): boolean;
    write(list: SynList): {text: string, lineOf: number[]};
    read(text: string): SynList;
    ofGameFile(bytes: Uint8Array): string;
    check(text: string): {problems: SynListProblem[], file: Uint8Array<ArrayBuffer> | null};
    formProblems(row: SynListRow): SynListProblem[];
  };
  editorSheet: {
    follow(source: () => SynList): void;
    print(withAnswers: boolean): void;
  };
  playLink: {
    make(text: string, fileName: string): Promise<string>;
    hostReach(hostname: string): 'loopback' | 'private' | 'public';
    drawQr(href: string, canvas: HTMLCanvasElement): boolean;
  };
  classExports: {
    kMaxBytes: number;
    read(bytes: Uint8Array): {ok: true, export: SynExport} | {ok: false, refusal: SynRefusal};
    makeClass(): SynClass;
  };
  classView: {
    open(files: File[]): Promise<void>;
  };
}

// Each script adds its part once it has run: a script sees those before it.
declare var Syn: SynParts;

interface Window {
  webkitAudioContext?: typeof AudioContext;
  // read by the browser tests
  synExitCode?: number;
  synStored?: boolean;
  synFramesDrawn?: number;
  synEditorReady?: boolean;
  synStorageKept?: boolean;
}

// ------------------------------------------------------------ page_bridge.js

// The compiler's JavaScript library: the bridge's functions join its library.
declare function mergeInto(library: object, functions: Record<string, unknown>): void;
declare var LibraryManager: {library: object};
declare var Asyncify: {handleSleep(start: (wakeUp: () => void) => void): unknown};
declare function UTF8ToString(at: number): string;

// ------------------------------------------------------------ the QR code library

/** The qrcode-generator library (qrcode.js, copied beside the page), as far as the editor uses it. */
interface SynQrCode {
  addData(data: string, mode?: 'Byte'): void;
  make(): void;
  getModuleCount(): number;
  isDark(row: number, column: number): boolean;
}
declare function qrcode(typeNumber: number, errorCorrectionLevel: 'L' | 'M' | 'Q' | 'H'): SynQrCode;
