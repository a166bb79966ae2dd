'use strict';
// The page's side: it gives the programs the chosen files and the words of
// a command line, runs each program's own main on them, and shows what the
// program wrote as it wrote it. Each run has a fresh instance of the
// program, with its own memory and its own folder of files, so that it
// starts as a program started from a shell does; the compiled code is kept
// for the next run. The files live in that memory alone.
(() => {
    const factories = {map2tbl: map2tbl_program, mapcheck: mapcheck_program, tbl2map: tbl2map_program};
    // The 13 bytes that every code table begins with: "Unicode ()" CR LF 0x01.
    const tableHeader = [0x55, 0x6E, 0x69, 0x63, 0x6F, 0x64, 0x65, 0x20, 0x28, 0x29, 0x0D, 0x0A, 0x01];
    const compiled = {};
    const decoder = new TextDecoder('utf-8');
    const results = document.getElementById('results');
    const state = document.getElementById('state');
    let links = [];

    function code(name) {
        if (!compiled[name]) {
            const text = atob(document.getElementById('code-' + name).textContent);
            const bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i)
                bytes[i] = text.charCodeAt(i);
            compiled[name] = WebAssembly.compile(bytes);
        }
        return compiled[name];
    }

    // Runs program name with words, in a folder that holds files (a name
    // for each one's bytes); gives its status, its standard output and
    // standard error as bytes, and the bytes of each file of keep that
    // stands afterwards.
    async function run(name, words, files, keep) {
        const wasm = await code(name);
        const out = [];
        const err = [];
        const instance = await factories[name]({
            noInitialRun: true,
            thisProgram: name,
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(wasm, imports).then(made => done(made, wasm));
                return {};
            },
            preRun: [module => {
                module.FS.init(() => null, byte => out.push(byte), byte => err.push(byte));
                module.FS.mkdir('/files');
                module.FS.chdir('/files');
                for (const [file, bytes] of Object.entries(files))
                    module.FS.writeFile(file, bytes);
            }],
            print() {},
            printErr() {},
        });
        const status = instance.callMain(words);
        const made = {};
        for (const file of keep || []) {
            try {
                made[file] = instance.FS.readFile(file);
            } catch (e) {
                // The run made no such file.
            }
        }
        return {status, out: Uint8Array.from(out), err: Uint8Array.from(err), files: made};
    }

    // The name of a file that the page offers: the chosen file's name
    // without its extension, then suffix, in capitals where the name has
    // no small letters (CP437.TXT, CP437.TBL).
    function named(file, suffix) {
        const dot = file.lastIndexOf('.');
        const stem = dot > 0 ? file.slice(0, dot) : file;
        const capitals = file === file.toUpperCase() && file !== file.toLowerCase();
        return stem + (capitals ? suffix.toUpperCase() : suffix);
    }

    // A name from the user as a word: after -- where it begins with '-'.
    const word = name => (name.startsWith('-') ? ['--', name] : [name]);

    function element(tag, parent, text, className) {
        const e = document.createElement(tag);
        if (text !== undefined)
            e.textContent = text;
        if (className)
            e.className = className;
        if (parent)
            parent.appendChild(e);
        return e;
    }

    function section(title, kind) {
        const box = element('section', results, undefined, 'result');
        box.dataset.kind = kind;
        element('h3', box, title);
        box.said = element('p', box, '', 'said');
        box.downloads = element('ul', null, undefined, 'downloads');
        box.downloads.setAttribute('aria-label', 'Downloads');
        return box;
    }

    function say(box, text, refused) {
        box.said.textContent = text;
        box.said.classList.toggle('refused', Boolean(refused));
    }

    // Runs a program and shows the command, what it wrote for people on
    // standard output (unless that is a file the page offers) and its
    // messages on standard error, each as the program wrote them.
    async function show(box, name, words, files, keep, quiet) {
        const r = await run(name, words, files, keep);
        const shown = element('div', box, undefined, 'run');
        shown.dataset.program = name;
        shown.dataset.words = JSON.stringify(words);
        shown.dataset.status = String(r.status);
        const command = element('p', shown, undefined, 'command');
        element('code', command, [name].concat(words).join(' '));
        command.append(r.status === 0 ? '' : ' ended with status ' + r.status);
        element('pre', shown, quiet ? '' : decoder.decode(r.out), 'out');
        messages(element('pre', shown, undefined, 'err'), decoder.decode(r.err), files);
        return r;
    }

    // The lines of a file as its findings count them, for showing the
    // line that each names.
    function fileLines(bytes) {
        return decoder.decode(bytes).split('\n').map(line => line.replace(/\r$/, ''));
    }

    // Each message as its own line; under one that names a line of a
    // chosen file (FILE:LINE: ...), that line as the file has it.
    function messages(pre, text, files) {
        const lines = {};
        for (const line of text.split(/(?<=\n)/)) {
            if (line === '')
                continue;
            element('span', pre, line, 'message');
            const named = /^(.+?):(\d+): /.exec(line);
            if (!named || !files[named[1]])
                continue;
            lines[named[1]] = lines[named[1]] || fileLines(files[named[1]]);
            const quoted = lines[named[1]][Number(named[2]) - 1];
            if (quoted !== undefined)
                element('span', pre, `${named[2].padStart(6)} | ${quoted.slice(0, 200)}\n`, 'quote');
        }
    }

    function offer(box, name, bytes, type) {
        const url = URL.createObjectURL(new Blob([bytes], {type}));
        links.push(url);
        const item = element('li', box.downloads);
        const a = element('a', item, name);
        a.href = url;
        a.download = name;
        if (!box.downloads.parentNode)
            box.insertBefore(box.downloads, box.said.nextSibling);
    }

    function chart(box, bytes, title) {
        const frame = element('iframe', box);
        frame.setAttribute('sandbox', '');
        frame.title = title;
        frame.srcdoc = decoder.decode(bytes);
    }

    const kinds = {tbl: 'application/octet-stream', txt: 'text/plain;charset=utf-8', htm: 'text/html;charset=utf-8'};

    // The table of mapping file from, which map2tbl writes as table.
    async function convert(box, from, table, files) {
        const r = await show(box, 'map2tbl', ['-o', table].concat(word(from)), files, [table]);
        if (r.status === 0 && r.files[table])
            offer(box, table, r.files[table], kinds.tbl);
        return r.status === 0;
    }

    async function repair(box, name, files, wholePage) {
        const fixed = named(name, '-fixed.txt');
        const table = named(name, '.tbl');
        const words = ['--fill'].concat(wholePage ? ['--whole-page'] : [], ['-o', fixed], word(name));
        const r = await show(box, 'mapcheck', words, files, [fixed]);
        if (r.status === 0 && r.files[fixed]) {
            offer(box, fixed, r.files[fixed], kinds.txt);
            const made = await convert(box, fixed, table, Object.assign({}, files, {[fixed]: r.files[fixed]}));
            say(box, made ? `${name} does not give the right table as it is: ${fixed} is its repair, and ${table} the repair's table.`
                          : `${name} does not give the right table as it is: ${fixed} is its repair, and map2tbl made no table of it.`, !made);
            return;
        }
        say(box, `${name} is refused: it does not give the right table, and mapcheck --fill cannot repair it soundly. Its messages say why.`, true);
        if (!wholePage && decoder.decode(r.err).includes('--whole-page')) {
            const button = element('button', box, 'Repair it as a whole page (--whole-page)', 'whole-page');
            button.type = 'button';
            button.addEventListener('click', () => work(async () => {
                button.remove();
                await repair(box, name, files, true);
            }));
        }
    }

    async function mapping(name, files) {
        const box = section(name, 'mapping');
        const check = await show(box, 'mapcheck', word(name), files, []);
        if (check.status === 0) {
            const table = named(name, '.tbl');
            const made = await convert(box, name, table, files);
            say(box, made ? `${name} gives the right table: ${table}.` : `${name} is right, and map2tbl made no table of it.`, !made);
        } else if (check.status === 1) {
            await repair(box, name, files, false);
        } else {
            say(box, `${name} is refused: mapcheck cannot read it. Its message says why.`, true);
        }
    }

    async function table(name, files) {
        const box = section(name, 'table');
        const id = await show(box, 'tbl2map', ['--identify'].concat(word(name)), files, []);
        if (id.status === 2) {
            say(box, `${name} is refused: it is no code table that tbl2map can read. Its message says why.`, true);
            return;
        }
        say(box, id.status === 0 ? `${name} is a known code page.` : `${name} is no known code page: the nearest are told below.`);
        const listing = named(name, '.txt');
        const l = await show(box, 'tbl2map', ['-o', listing].concat(word(name)), files, [listing]);
        if (l.status === 0 && l.files[listing])
            offer(box, listing, l.files[listing], kinds.txt);
        const htm = named(name, '.htm');
        const c = await show(box, 'tbl2map', ['--html', '-o', htm].concat(word(name)), files, [htm]);
        if (c.status === 0 && c.files[htm]) {
            offer(box, htm, c.files[htm], kinds.htm);
            chart(box, c.files[htm], `The chart of ${name}`);
        }
    }

    async function compare(first, second, files) {
        const box = section(`${first} and ${second}`, 'tables');
        const names = word(first).concat(word(second));
        const id = await show(box, 'tbl2map', ['--identify'].concat(names), files, []);
        const htm = named(first, '-') + named(second, '.htm');
        const c = await show(box, 'tbl2map', ['--html', '-o', htm].concat(names), files, [htm]);
        if (c.status === 0 && c.files[htm]) {
            offer(box, htm, c.files[htm], kinds.htm);
            chart(box, c.files[htm], `${first} and ${second} compared`);
            say(box, `The chart of ${first} and ${second}, which marks every code where they differ: ${htm}.`);
        } else {
            say(box, `${first} and ${second} cannot be compared: ${id.status === 2 ? 'one is no code table' : 'tbl2map made no chart'}. Its message says why.`, true);
        }
    }

    async function codePage(name) {
        const box = section(name === '' ? 'The known code pages' : name, 'page');
        const words = name === '' ? ['--codepages'] : ['--codepages'].concat(word(name));
        const r = await show(box, 'tbl2map', words, {}, []);
        const listed = decoder.decode(r.out);
        const ready = [...listed.matchAll(/^ {2}ready table: (\S+)\.TBL$/gm)];
        if (name === '') {
            say(box, r.status === 0 ? 'Each known code page, with the name of its ready table and its main name.' : 'tbl2map could not list the code pages.', r.status !== 0);
            return;
        }
        if (r.status !== 0) {
            say(box, `No code page is called ${name}. tbl2map's message says what it knows.`, true);
            return;
        }
        if (ready.length !== 1) {
            say(box, `${name} names more than one code page: each is told below, by the name that shows it alone.`);
            return;
        }
        const page = listed.slice(0, listed.indexOf(':'));
        const base = ready[0][1];
        const txt = base + '.TXT';
        const tbl = base + '.TBL';
        const htm = base + '.HTM';
        const m = await show(box, 'tbl2map', ['--codepage', page, '-o', txt], {}, [txt]);
        if (m.status === 0 && m.files[txt]) {
            offer(box, txt, m.files[txt], kinds.txt);
            await convert(box, txt, tbl, {[txt]: m.files[txt]});
        }
        const c = await show(box, 'tbl2map', ['--html', '--codepage', page, '-o', htm], {}, [htm]);
        if (c.status === 0 && c.files[htm]) {
            offer(box, htm, c.files[htm], kinds.htm);
            chart(box, c.files[htm], `The chart of ${page}`);
        }
        say(box, `${name} is ${page}: its ready table ${tbl}, its mapping file ${txt} and its chart ${htm}.`);
    }

    function clear() {
        for (const url of links)
            URL.revokeObjectURL(url);
        links = [];
        results.replaceChildren();
    }

    // One thing at a time: each waits for the one before it.
    let queue = Promise.resolve();
    function work(task) {
        queue = queue.then(async () => {
            state.textContent = 'Working\u2026';
            state.dataset.busy = 'true';
            try {
                await task();
                state.textContent = 'Done.';
            } catch (e) {
                state.textContent = `The page could not finish: ${e && e.message ? e.message : e}`;
                state.classList.add('refused');
            }
            state.dataset.done = String(Number(state.dataset.done || 0) + 1);
            state.dataset.busy = 'false';
            if (results.firstChild)
                results.focus();
        });
        return queue;
    }

    const isTable = bytes => bytes.length >= tableHeader.length && tableHeader.every((b, i) => bytes[i] === b);

    async function chosen(list) {
        clear();
        const files = {};
        const order = [];
        for (const file of list) {
            try {
                files[file.name] = new Uint8Array(await file.arrayBuffer());
                if (!order.includes(file.name))
                    order.push(file.name);
            } catch (e) {
                const box = section(file.name, 'unread');
                say(box, `${file.name} is refused: the browser cannot read it (${e && e.message ? e.message : e}).`, true);
            }
        }
        const tables = order.filter(name => isTable(files[name]));
        if (order.length === 2 && tables.length === 2) {
            await compare(order[0], order[1], files);
            return;
        }
        for (const name of order) {
            if (isTable(files[name]))
                await table(name, files);
            else
                await mapping(name, files);
        }
    }

    const input = document.getElementById('files');
    input.addEventListener('change', () => {
        const list = Array.from(input.files);
        if (list.length)
            work(() => chosen(list));
    });
    document.getElementById('page-form').addEventListener('submit', event => {
        event.preventDefault();
        const name = document.getElementById('page-name').value.trim();
        work(async () => {
            clear();
            await codePage(name);
        });
    });
    document.addEventListener('dragover', event => {
        event.preventDefault();
        document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    document.addEventListener('drop', event => {
        event.preventDefault();
        document.body.classList.remove('dropping');
        const list = Array.from(event.dataTransfer.files);
        if (list.length)
            work(() => chosen(list));
    });

    // The programs are compiled at once, so that the first file waits less.
    work(async () => {
        await Promise.all(Object.keys(factories).map(code));
    }).then(() => {
        if (state.textContent === 'Done.')
            state.textContent = 'Ready: choose a file or type a code page\u2019s name.';
    });
    window.map2tblPage = {run, ready: () => queue};
})();
