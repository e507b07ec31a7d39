#!/usr/bin/python3
"""The web page in Debian's headless Chromium, against the desktop's sandbox-replay.

Usage: pagina_test.py CASE PAGE_FOLDER BUILD_FOLDER EXAMPLES_FOLDER
CASE is one of: carga, guiones, sesion, abrir, guardar, sonido, sin_audio. The page is copied into a folder of
the test's own, served on an ephemeral port of 127.0.0.1, and every wait is for a state the
page shows (its counters, its dump, its data attributes, a finished download), never for a
time.
"""
import base64
import functools
import glob
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# Only a hung page ends a wait this long; the states come far sooner.
PACIENCIA = 600


class Pagina:
    def __init__(self, carpeta_pagina, build, carpeta):
        self.build = build
        self.carpeta = carpeta
        self.servida = os.path.join(carpeta, 'pagina')
        shutil.copytree(carpeta_pagina, self.servida)
        manejador = functools.partial(Silencioso, directory=self.servida)
        self.servidor = http.server.ThreadingHTTPServer(('127.0.0.1', 0), manejador)
        threading.Thread(target=self.servidor.serve_forever, daemon=True).start()
        self.base = f'http://127.0.0.1:{self.servidor.server_address[1]}/index.html'
        opciones = webdriver.ChromeOptions()
        opciones.binary_location = '/usr/bin/chromium'
        for a in ['--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1500,900',
                  '--force-color-profile=srgb', '--disable-dev-shm-usage',
                  f'--user-data-dir={carpeta}/perfil', '--disable-background-timer-throttling',
                  '--disable-renderer-backgrounding']:
            opciones.add_argument(a)
        opciones.add_experimental_option('prefs', {
            'download.default_directory': os.path.join(carpeta, 'descargas'),
            'download.prompt_for_download': False})
        self.d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=opciones)

    def cerrar(self):
        self.d.quit()
        self.servidor.shutdown()

    def servir(self, nombre, texto):
        with open(os.path.join(self.servida, nombre), 'w') as f:
            f.write(texto)

    def js(self, codigo, *args):
        return self.d.execute_script(codigo, *args)

    def hasta(self, condicion):
        WebDriverWait(self.d, PACIENCIA, poll_frequency=0.01).until(lambda _: self.js(condicion))

    def abrir(self, consulta):
        self.d.get(self.base + consulta)
        self.hasta('return document.body.dataset.hecho !== undefined')

    def turnos_despues(self, n=5):
        # The loop ran n turns since now: whatever was queued before has been taken.
        t = self.js('return Module.cuentas_turnos || 0')
        self.hasta(f'return (Module.cuentas_turnos || 0) >= {t + n}')

    def pixeles(self):
        b64 = self.js('''
          const c = document.getElementById('lienzo');
          const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let s = '';
          for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);
          return btoa(s);''')
        return base64.b64decode(b64)

    def replay(self, *args):
        r = subprocess.run([os.path.join(self.build, 'sandbox-replay'), *args], cwd=self.build,
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise AssertionError(f'sandbox-replay {args}: status {r.returncode}: {r.stderr}')
        return r.stdout


class Silencioso(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass


def pixeles_bmp(ruta):
    b = open(ruta, 'rb').read()
    inicio, = struct.unpack_from('<I', b, 10)
    w, h = struct.unpack_from('<ii', b, 18)
    bpp = struct.unpack_from('<H', b, 28)[0] // 8
    fila = (w * bpp + 3) & ~3
    salida = bytearray()
    for y in range(abs(h)):
        yy = abs(h) - 1 - y if h > 0 else y
        r = b[inicio + yy * fila: inicio + yy * fila + w * bpp]
        for x in range(w):
            salida += bytes((r[x * bpp + 2], r[x * bpp + 1], r[x * bpp]))
    return bytes(salida)


def distintos(a, b):
    if len(a) != len(b):
        return max(len(a), len(b)) // 3
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def carga(p, ejemplos):
    """The page loads and its first pictures are the window's start-up with the help panel."""
    p.servir('arranque.txt', 'run 3\n')
    bmp = os.path.join(p.carpeta, 'arranque.bmp')
    p.replay('--ayuda', '--bmp', bmp, os.path.join(p.servida, 'arranque.txt'))
    p.abrir('?pasadas=3')
    assert p.js('return document.body.dataset.hecho') == '0', 'the session did not start'
    p.hasta('return document.body.dataset.fin === "1"')
    # The newest picture reaches the canvas at the next animation frame.
    p.hasta('return Module.cuentas_pintados >= Module.cuentas_cuadros')
    dif = distintos(p.pixeles(), pixeles_bmp(bmp))
    assert dif == 0, f'start-up picture: {dif} pixels differ from sandbox-replay --ayuda --bmp'


def guiones(p, ejemplos):
    """Every golden run played in the page: its dump byte for byte, its last picture pixel for
    pixel against sandbox-replay --bmp."""
    nombres = sorted(glob.glob(os.path.join(ejemplos, '*.volcado')))
    assert nombres, 'no golden runs in ' + ejemplos
    for volcado in nombres:
        g = os.path.basename(volcado)[:-len('.volcado')]
        p.servir(g + '.txt', open(os.path.join(ejemplos, g + '.txt')).read())
        p.abrir(f'?guion={g}.txt')
        assert p.js('return document.body.dataset.hecho') == '0', g + ': the script failed'
        texto = p.js("return document.getElementById('volcado').textContent")
        assert texto == open(volcado).read(), g + ': the page\'s dump differs from ' + volcado
        bmp = os.path.join(p.carpeta, g + '.bmp')
        p.replay('--bmp', bmp, os.path.join(ejemplos, g + '.txt'))
        dif = distintos(p.pixeles(), pixeles_bmp(bmp))
        assert dif == 0, f'{g}: {dif} pixels of the last picture differ from sandbox-replay --bmp'


def sesion(p, ejemplos):
    """A session played by keys and the pointer, recorded in the page, replays on the desktop
    to the page's own dump."""
    p.abrir('?grabar')
    c = p.d.find_element('id', 'lienzo')

    def accion():
        return ActionChains(p.d, duration=0)

    def pasadas(n):
        p.hasta(f'return (Module.cuentas_pasadas || 0) >= {n}')
    # A drag draws a region; Space held at the release makes a disc; P selects, held Right
    # pushes; C twice launches a drop; K pauses, M and N step, K plays; Backspace and a held J
    # go back; G and B; Escape ends it.
    accion().move_to_element_with_offset(c, 100, 0).click_and_hold().move_by_offset(40, 10) \
        .release().perform()
    pasadas(400)
    accion().move_to_element_with_offset(c, -200, 100).click_and_hold().move_by_offset(30, 30) \
        .key_down(Keys.SPACE).release().key_up(Keys.SPACE).perform()
    pasadas(800)
    accion().send_keys('p').key_down(Keys.ARROW_RIGHT).perform()
    pasadas(1200)
    accion().key_up(Keys.ARROW_RIGHT).perform()
    accion().move_to_element_with_offset(c, 300, -100).send_keys('c').perform()
    pasadas(1500)
    accion().send_keys('c').perform()
    pasadas(2500)
    accion().send_keys('k').perform()
    p.turnos_despues()
    accion().send_keys('m').send_keys('m').send_keys('n').perform()
    p.turnos_despues()
    accion().send_keys('k').perform()
    pasadas(3500)
    antes = p.js('return Module.pasada')
    accion().send_keys(Keys.BACKSPACE).perform()
    p.hasta(f'return Module.pasada < {antes - 100}')
    antes = p.js('return Module.pasada')
    accion().key_down('j').perform()
    p.hasta(f'return Module.pasada < {antes - 50}')
    accion().key_up('j').perform()
    p.turnos_despues()
    accion().send_keys('k').perform()
    n = p.js('return Module.cuentas_pasadas')
    pasadas(n + 600)
    accion().send_keys('g').send_keys('g').send_keys('b').send_keys('b').perform()
    n = p.js('return Module.cuentas_pasadas')
    pasadas(n + 500)
    accion().send_keys(Keys.ESCAPE).perform()
    p.hasta('return document.body.dataset.fin === "1"')
    volcado = p.js('return Module.volcado')
    grabacion = p.js('return Module.grabacion')
    assert volcado and grabacion, 'the page gave no dump or no recording'
    ruta = os.path.join(p.carpeta, 'sesion.txt')
    with open(ruta, 'w') as f:
        f.write(grabacion)
    escritorio = p.replay(ruta)
    assert escritorio.endswith(volcado), 'the desktop replay of the page\'s recording differs'


def abrir(p, ejemplos):
    """A sandbox saved on the desktop, given to the page's file picker, goes on to the
    desktop's state; the page's state put in a link reopens to the same state."""
    guardado = os.path.join(p.carpeta, 'jornada-guardada.txt')
    p.replay('--save', guardado, os.path.join(ejemplos, 'jornada.txt'))
    primera = int(open(guardado).read().split('\npass ')[1].split()[0]) \
        if '\npass ' in open(guardado).read() else None
    p.abrir('?pasadas=1000')
    p.d.find_element('id', 'archivo').send_keys(guardado)
    p.hasta('return document.body.dataset.abierto !== undefined')
    assert p.js('return document.body.dataset.abierto') == '0', 'the page did not open the file'
    p.hasta('return document.body.dataset.fin === "1"')
    pagina = p.js('return Module.volcado')
    guion = os.path.join(p.carpeta, 'mil.txt')
    n = primera if primera is not None else int(p.js('return Module.pasada')) - 1000
    with open(guion, 'w') as f:
        f.write(f'run {n + 1000}\n')
    assert p.replay('--open', guardado, guion).endswith(pagina), \
        'the desktop file opened in the page went on to another state'
    # The page's state into its address, reopened in a fresh page, 1000 passes on.
    r = p.d.execute_async_script('enlazar().then(arguments[0])')
    assert not r['demasiado'], r
    direccion = p.d.current_url
    assert '#s=' in direccion
    texto = p.js('const q = Module._sandbox_estado(); const t = Module.UTF8ToString(q); '
                 'Module._free(q); return t;')
    estado = os.path.join(p.carpeta, 'estado.txt')
    with open(estado, 'w') as f:
        f.write(texto)
    p.d.get('about:blank')
    p.d.get(direccion)
    p.hasta('return document.body.dataset.fin === "1"')
    reabierta = p.js('return Module.volcado')
    with open(guion, 'w') as f:
        f.write(f'run {n + 2000}\n')
    assert p.replay('--open', estado, guion).endswith(reabierta), \
        'the link reopened to another state than the desktop opening the same state'
    assert p.replay('--open', guardado, guion).endswith(reabierta), \
        'the link reopened to another state than the desktop going on from its own file'


def descarga(p, carpeta):
    """The one saved sandbox the browser finished downloading into carpeta: Chromium writes it
    as .crdownload and renames it when it is whole, and a whole one ends with its end line."""
    def entero(nombre):
        with open(os.path.join(carpeta, nombre), 'rb') as f:
            return f.read().endswith(b'\nend\n')

    def lista():
        nombres = os.listdir(carpeta)
        completos = [n for n in nombres if not n.endswith('.crdownload') and entero(n)]
        return completos if completos and len(completos) == len(nombres) else False
    WebDriverWait(p.d, PACIENCIA, poll_frequency=0.01).until(lambda _: lista())
    nombres = lista()
    assert len(nombres) == 1, f'downloads: {nombres}'
    return os.path.join(carpeta, nombres[0])


def pasada_guardada(ruta):
    return int(open(ruta).read().split('\npass ')[1].split()[0])


def guardar(p, ejemplos):
    """A sandbox saved in the page with S is, byte for byte, what the desktop saves at the same
    pass of the same session, and opened on the desktop it goes on to the page's own state."""
    de_escritorio = os.path.join(p.carpeta, 'jornada-guardada.txt')
    p.replay('--save', de_escritorio, os.path.join(ejemplos, 'jornada.txt'))
    n = pasada_guardada(de_escritorio)
    descargas = os.path.join(p.carpeta, 'descargas-s')
    os.mkdir(descargas)
    p.d.execute_cdp_cmd('Browser.setDownloadBehavior',
                        {'behavior': 'allow', 'downloadPath': descargas})
    p.abrir('?pasadas=2000')
    p.d.find_element('id', 'archivo').send_keys(de_escritorio)
    p.hasta('return document.body.dataset.abierto !== undefined')
    assert p.js('return document.body.dataset.abierto') == '0', 'the page did not open the file'
    # S while the scene runs, somewhere in the middle of the session: the file says its pass.
    p.hasta('return (Module.cuentas_pasadas || 0) >= 700')
    ActionChains(p.d, duration=0).send_keys('s').perform()
    p.hasta('return document.body.dataset.fin === "1"')
    pagina = p.js('return Module.volcado')
    guardado = descarga(p, descargas)
    texto = open(guardado, 'rb').read()
    m = pasada_guardada(guardado)
    assert n < m < n + 2000, f'the page saved pass {m}, outside its session ({n}, {n + 2000})'
    guion = os.path.join(p.carpeta, 'hasta.txt')
    with open(guion, 'w') as f:
        f.write(f'run {m}\n')
    escritorio = os.path.join(p.carpeta, 'escritorio.txt')
    p.replay('--open', de_escritorio, '--save', escritorio, guion)
    assert open(escritorio, 'rb').read() == texto, \
        f'the page\'s saved sandbox differs from the desktop\'s at the same pass ({m})'
    otra_vez = os.path.join(p.carpeta, 'otra-vez.txt')
    p.replay('--open', guardado, '--save', otra_vez, guion)
    assert open(otra_vez, 'rb').read() == texto, \
        'the page\'s saved sandbox, opened and saved again on the desktop, changed'
    with open(guion, 'w') as f:
        f.write(f'run {n + 2000}\n')
    assert p.replay('--open', guardado, guion).endswith(pagina), \
        'the page\'s saved sandbox opened on the desktop went on to another state than the page'


def gotas(n, cada):
    """A script that launches a drop every `cada` passes at places across the field, n of them:
    each lands and blasts a crater."""
    lineas = []
    for k in range(n):
        t = cada * k
        lineas += [f'at {t} motion {150 + k * 337 % 1100} {80 + k * 131 % 200}',
                   f'at {t + 1} keydown c', f'at {t + 2} keyup c']
    lineas.append(f'run {cada * n + 300}')
    return '\n'.join(lineas) + '\n'


def sonido(p, ejemplos):
    """A replay with blasts, played at the window's first speed, makes the mixer's samples
    heard once a press in the page lets the browser play; after V none is heard while passes
    with blasts go on, after V again they are; and the sound leaves the state as the desktop's
    replay has it."""
    p.servir('gotas.txt', gotas(300, 100))
    p.abrir('?replay=gotas.txt&lento')
    assert p.js('return document.body.dataset.hecho') == '0', 'the replay did not start'
    assert p.js('return Module.sin_sonido === undefined'), p.js('return Module.sin_sonido')
    # A press outside the picture, which the replay does not take, lets the page play.
    ActionChains(p.d, duration=0).move_to_element(p.d.find_element('id', 'estado')).click() \
        .perform()
    p.hasta('return Module.audio.state === "running"')
    p.hasta('return Module.cuentas_sonoras > 0')

    def alternar(activo):
        p.js("document.getElementById('lienzo').focus()")
        ActionChains(p.d, duration=0).send_keys('v').perform()
        p.hasta(f'return Module.sonido_activo === {activo}')
    alternar(0)
    sonoras, mezcladas, pasada = p.js(
        'return [Module.cuentas_sonoras, Module.cuentas_muestras, Module.pasada]')
    # Six drops' worth of passes, and the mixer asked for samples after them.
    p.hasta(f'return Module.pasada >= {pasada + 600}')
    mezcladas = p.js('return Module.cuentas_muestras')
    p.hasta(f'return Module.cuentas_muestras >= {mezcladas + 2048}')
    ahora = p.js('return Module.cuentas_sonoras')
    assert ahora == sonoras, f'{ahora - sonoras} samples heard with the sound off'
    alternar(1)
    p.hasta(f'return Module.cuentas_sonoras > {sonoras}')
    # The rest of the replay at the fastest speed, to its end.
    p.js("document.getElementById('lienzo').focus()")
    ActionChains(p.d, duration=0).send_keys('====').perform()
    p.hasta('return document.body.dataset.fin === "1"')
    volcado = p.js('return Module.volcado')
    assert volcado, 'the page gave no dump'
    assert p.replay(os.path.join(p.servida, 'gotas.txt')).endswith(volcado), \
        'the page\'s replay with sound ended in another state than sandbox-replay\'s'


def sin_audio(p, ejemplos):
    """A browser without Web Audio: the page plays silently, says so once in its status line,
    and its sessions run as they do with sound."""
    p.d.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
        'source': 'delete window.AudioContext; delete window.webkitAudioContext;'})
    p.abrir('?pasadas=300')
    assert p.js('return document.body.dataset.hecho') == '0', 'the session did not start'
    estado = p.js("return document.getElementById('estado').textContent")
    assert estado == 'playing without sound (this browser has no Web Audio)', estado
    p.hasta('return document.body.dataset.fin === "1"')
    # A second session says only what it is.
    guion = os.path.join(p.carpeta, 'tres.txt')
    with open(guion, 'w') as f:
        f.write('run 3\n')
    guardado = os.path.join(p.carpeta, 'tres-guardado.txt')
    p.replay('--save', guardado, guion)
    p.d.find_element('id', 'archivo').send_keys(guardado)
    p.hasta('return document.body.dataset.abierto !== undefined')
    estado = p.js("return document.getElementById('estado').textContent")
    assert estado == 'opened tres-guardado.txt', estado
    p.hasta('return document.body.dataset.fin === "1"')


CASOS = {'carga': carga, 'guiones': guiones, 'sesion': sesion, 'abrir': abrir,
         'guardar': guardar, 'sonido': sonido, 'sin_audio': sin_audio}


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in CASOS:
        print(__doc__, file=sys.stderr)
        return 2
    caso, pagina, build, ejemplos = sys.argv[1:]
    if not os.path.isfile(os.path.join(pagina, 'sandbox.wasm')):
        print(f'pagina_test: no web build in {pagina} (scripts/web builds it)', file=sys.stderr)
        return 1
    carpeta = tempfile.mkdtemp(prefix='pagina_test.')
    p = None
    try:
        p = Pagina(pagina, build, carpeta)
        CASOS[caso](p, ejemplos)
        graves = [l for l in p.d.get_log('browser') if l['level'] == 'SEVERE']
        assert not graves, f'errors in the page: {graves[:3]}'
    except AssertionError as e:
        print(f'pagina_test {caso}: {e}', file=sys.stderr)
        return 1
    finally:
        if p is not None:
            p.cerrar()
        shutil.rmtree(carpeta, ignore_errors=True)
    print(f'pagina_test {caso}: passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
