#!/usr/bin/python3
"""The browser build in a real headless Chromium.

  browser_test.py SITE_DIR HEADLESS_ZANTOR [DATA_DIR]

The page is served on loopback from SITE_DIR (make web builds it); the
native program HEADLESS_ZANTOR, run headless in a scratch folder, draws what
the canvas must show. Checks: the main menu pixel for pixel; a word file
uploaded through the page and a puzzle of it played to its end by mouse,
keyboard and touch; the game's end shown by the page; after a reload, the
score card still in the browser and on the score board; a click in the
letterbox beside the picture ignored, one in it mapped; the speaker's
tones reaching Web Audio and silenced by the mute button and Ctrl+M; a
word file downloaded as kept, and files that are no playable word file
refused; what the page says when the browser has no WebAssembly or no
storage; a first visit's word files listed and played, and one deleted
not brought back by the next visit; a word list as text checked
as the word tool's import checks it, its problems shown by line and
column, stored once mended (or kept) and played; a second tab refused;
the Caps Lock key; a session recorded (?record), downloaded and replayed
on the headless PC to the same score card; with speech on, the live region beside the canvas given
exactly the headless speech log's lines for the same keys; every key the
game can receive handed to it as the PC's keystroke, and the pointer at the picture's four edges (and nothing just
beyond them) in a stage wider and one taller than 4:3. As a phone
(390x844, touch, scale 3): a whole game by touch events alone, the
on-screen keyboard's keys reaching the game, every touch target at least
24x24 CSS pixels, no scrolling from 360 to 1920 pixels wide; a mocked
gamepad's buttons reaching the game. The keyboard pointer's checkbox
remembered and a whole game played by keys alone.
"""
import math
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SITE = PROGRAM = DATA = None

# One phrase, so the puzzle is the same whatever the draw: b and c win it.
WORDS = browser.word_record('bb cc', 'two pairs')


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def start_puzzle(page, touch=False):
    """The main menu's Play by mouse, the name "Web" by keyboard, the
    configure menu's Play by mouse (or touch): the first puzzle shows."""
    page.click(*browser.hot_spot('Main_Menu', 'Play'))
    page.settle(timeout=2)
    page.keys('Web', Keys.ENTER)
    page.settle(timeout=2)
    (page.tap if touch else page.click)(*browser.hot_spot('Config_Menu', 'Play'))
    page.settle(timeout=3)


class BrowserGame(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.profile.cleanup()

    def assertSameFrame(self, got, want, what):
        gw, gh, gpix = got
        ww, wh, wpix = want
        self.assertEqual((gw, gh), (ww, wh), what)
        if gpix != wpix:
            diff = [i // 3 for i in range(0, len(gpix), 3) if gpix[i:i + 3] != wpix[i:i + 3]]
            out = os.environ.get('ZANTOR_WEB_TEST_OUT')
            if out:
                name = what.replace(' ', '_')
                browser.write_png(os.path.join(out, name + '.browser.png'), gw, gh, gpix)
                browser.write_png(os.path.join(out, name + '.headless.png'), ww, wh, wpix)
            xs, ys = [i % gw for i in diff], [i // gw for i in diff]
            self.fail('%s: %d of %d pixels differ from the headless program\'s, within x %d-%d, y %d-%d' %
                      (what, len(diff), gw * gh, min(xs), max(xs), min(ys), max(ys)))

    def open_page(self, driver, url):
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        page.settle()
        return page

    def test_main_menu_is_the_headless_programs_pixel_for_pixel(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            self.assertSameFrame(page.frame(), browser.headless_shot(PROGRAM, DATA, {}, ''), 'the main menu')

    def test_an_uploaded_word_file_is_played_and_its_score_card_kept_across_a_reload(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        config_play = browser.hot_spot('Config_Menu', 'Play')
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)

            # The upload replaces the shipped BASIC.WRD, after the page asks.
            words = os.path.join(self.profile.name, 'pairs.wrd')
            with open(words, 'wb') as f:
                f.write(WORDS)
            page.js('document.getElementById("words").value = "BASIC.WRD"')
            driver.find_element('id', 'upload').send_keys(words)
            page.wait_for(lambda: self._accept_alert(driver), what='the question before replacing')
            page.wait_for(lambda: 'is now BASIC.WRD' in page.js('return document.getElementById("status").textContent'),
                          what='the upload')
            self.assertEqual(bytes(page.js('return Array.from(FS.readFile("/zantor/BASIC.WRD"))')), WORDS)

            # Play by mouse, the name by keyboard, the configure menu's Play by touch.
            start_puzzle(page, touch=True)
            page.keys('b')
            page.settle(timeout=2)
            page.keys('c')
            page.settle(timeout=4)
            # No next puzzle; any key leaves the score board; the configure
            # menu's Esc, then the main menu's leave.
            for key in ('n', 'x', Keys.ESCAPE, 'y'):
                page.keys(key)
                page.settle(timeout=2)
            page.wait_for(lambda: page.js('return document.body.dataset.exited') == '0', what='the game to end')
            self.assertIn('The game has ended.', page.js('return document.getElementById("notice").textContent'))
            self.assertTrue(driver.find_element('id', 'again').is_displayed(), 'no offer to start again')

            # After a reload the card is still there, and on the score board.
            driver.refresh()
            page.started()
            page.settle()
            card = bytes(page.js('return Array.from(FS.readFile("/zantor/BASIC.SCO"))'))
            self.assertEqual(len(card), 180)
            self.assertEqual(card[:11], b'\x0aWeb       ', 'the first place: the name as the name menu pads it')
            start_puzzle(page)
            page.keys(Keys.F4)
            page.settle(timeout=3)
            script = 'click %d %d\ntype Web\nkey Enter\nclick %d %d\nkey F4' % (play + config_play)
            want = browser.headless_shot(PROGRAM, DATA, {'BASIC.WRD': WORDS, 'BASIC.SCO': card}, script)
            self.assertSameFrame(page.frame(), want, 'the score board after a reload')

    def test_the_speaker_sounds_through_web_audio_and_mute_silences_it(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            browser.before_page(driver, browser.AUDIO_SPY)
            page = self.open_page(driver, url)
            # A key on the main menu sounds what the headless program's does.
            page.keys(Keys.F1)
            page.settle(timeout=3)
            want = browser.headless_tones(PROGRAM, DATA, 'key F1\n')
            self.assertTrue(want, 'the headless program sounded nothing for a key')
            self.assertEqual(page.js('return audioSpy.tones'), want)
            heard = 'return audioSpy.out.gain.value > 0'
            self.assertTrue(page.js(heard), 'the speaker is silent before muting')
            # The page's button and Ctrl+M are one switch, and the button says which way it stands.
            mute = driver.find_element('id', 'mute')
            for switch, label in (('button', 'Unmute'), ('button', 'Mute'), ('ctrl+m', 'Unmute'), ('ctrl+m', 'Mute')):
                if switch == 'button':
                    mute.click()
                else:
                    ActionChains(driver).key_down(Keys.CONTROL).send_keys('m').key_up(Keys.CONTROL).perform()
                page.wait_for(lambda: mute.text == label, timeout=5, what='the mute button to say ' + label)
                self.assertEqual(page.js(heard), label == 'Mute', switch + ' left the speaker as it was')

    def test_a_word_file_downloads_as_kept_and_what_is_no_word_file_is_not_uploaded(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            downloads = os.path.join(self.profile.name, 'downloads')
            os.mkdir(downloads)
            driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
            page = self.open_page(driver, url)
            status = 'return document.getElementById("status").textContent'

            page.js('document.getElementById("words").value = "ADVCD.WRD"')
            driver.find_element('id', 'download').click()
            got = os.path.join(downloads, 'ADVCD.WRD')
            want = read(os.path.join(DATA, 'ADVCD.WRD'))
            page.wait_for(lambda: os.path.exists(got) and read(got) == want, what='the download')
            page.js('document.getElementById("words").value = "USER1.WRD"')
            driver.find_element('id', 'download').click()
            page.wait_for(lambda: page.js(status) == 'There is no USER1.WRD yet.', what='no USER1.WRD')

            for name, size, says in (('empty.wrd', 0, 'is not a word file'),
                                     ('short.wrd', 161, 'is not a word file'),
                                     ('huge.wrd', 162 * 32768, 'is too large to play')):
                path = os.path.join(self.profile.name, name)
                with open(path, 'wb') as f:
                    f.write(WORDS * (size // len(WORDS)) + b'x' * (size % len(WORDS)))
                driver.find_element('id', 'upload').send_keys(path)
                page.wait_for(lambda: page.js(status).startswith(name + ' ' + says), what=name + ' refused')
                self.assertFalse(page.js('return FS.analyzePath("/zantor/USER1.WRD").exists'), name + ' was kept')

    def test_a_click_in_the_letterbox_is_nothing_and_one_on_play_through_it_opens_the_name_menu(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            # A stage twice as wide as high, as a wide fullscreen is: bands left and right of the picture.
            page.js('var s = document.getElementById("stage"); s.style.aspectRatio = "2 / 1";'
                    's.style.width = "900px"; Module.zantor.redraw();')
            band = page.js('var r = document.getElementById("screen").getBoundingClientRect();'
                           'return [r.left + (r.width - r.height * 4 / 3) / 4, r.top + r.height / 2];')
            _, y = page.client_point(*play)
            page.click_client(int(band[0]), y)
            page.settle()
            self.assertSameFrame(page.frame(), browser.headless_shot(PROGRAM, DATA, {}, ''),
                                 'the main menu after a click in the band')
            # PLAY through the letterbox opens the name menu, a text screen (its cursor blinks, so
            # its size says it is there).
            page.click(*play)
            page.settle(timeout=3)
            self.assertEqual(page.frame()[:2], (720, 400), 'no name menu after a click on PLAY')

    def test_the_page_says_what_the_browser_lacks(self):
        notice = ('var n = document.getElementById("notice");'
                  'return n.hidden ? "" : document.getElementById("notice-text").textContent')
        status = 'return document.getElementById("status").textContent'
        for lack, hide, says, plays in (
                ('WebAssembly', 'Object.defineProperty(window, "WebAssembly", {value: undefined});',
                 (notice, 'This browser cannot run the game: it has no WebAssembly.'), False),
                ('storage', 'Object.defineProperty(window, "indexedDB", {value: undefined});',
                 (status, 'This browser keeps no storage for this page'), True)):
            with self.subTest(lack), tempfile.TemporaryDirectory() as profile, browser.serve(SITE) as url, \
                    browser.browser(profile) as driver:
                browser.before_page(driver, hide)
                page = browser.Page(driver)
                driver.get(url + 'index.html')
                page.wait_for(lambda: page.js(says[0]).startswith(says[1]), what='the page to say so')
                if plays:
                    page.started()
                    page.settle()
                    self.assertSameFrame(page.frame(), browser.headless_shot(PROGRAM, DATA, {}, ''),
                                         'the main menu without storage')
                else:
                    self.assertEqual(page.js('return typeof Module'), 'undefined', 'the game was loaded')

    def test_a_first_visit_gets_the_shipped_word_files_and_one_deleted_stays_deleted(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        shipped = {name: read(os.path.join(DATA, name)) for name in ('BASIC.WRD', 'ADVCD.WRD')}
        listed = 'return Array.from(document.getElementById("words").options).map(o => o.textContent)'
        kept = 'return FS.analyzePath("/zantor/" + arguments[0]).exists'
        to_configure = 'click %d %d\ntype web\nkey Enter' % play

        def configure_menu(page):
            page.click(*play)
            page.settle(timeout=2)
            page.keys('web', Keys.ENTER)
            page.settle(timeout=3)
            return page.frame()

        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            self.assertEqual(page.js(listed), ['BASIC.WRD', 'ADVCD.WRD', 'USER1.WRD (none yet)', 'USER2.WRD (none yet)',
                                               'USER3.WRD (none yet)', 'USER4.WRD (none yet)'])
            self.assertIn('Play it with the mouse, the keyboard or touch', driver.find_element('id', 'about').text)
            for name, data in shipped.items():
                self.assertEqual(bytes(page.js('return Array.from(FS.readFile("/zantor/" + arguments[0]))', name)),
                                 data, name)
            # The game plays with them: its configure menu is the one the
            # headless program shows with the shipped word files.
            self.assertSameFrame(configure_menu(page), browser.headless_shot(PROGRAM, DATA, shipped, to_configure),
                                 'the configure menu of a first visit')

            # The player deletes ADVCD.WRD: the next visit does not bring it back.
            page.js('FS.unlink("/zantor/ADVCD.WRD"); FS.syncfs(false, () => document.body.dataset.saved = "1")')
            page.wait_for(lambda: page.js('return document.body.dataset.saved'), what='the deletion saved')
            driver.refresh()
            page.started()
            page.settle()
            self.assertFalse(page.js(kept, 'ADVCD.WRD'), 'ADVCD.WRD was copied back')
            self.assertTrue(page.js(kept, 'BASIC.WRD'), 'BASIC.WRD went')
            self.assertEqual(page.js(listed)[:2], ['BASIC.WRD', 'ADVCD.WRD (none yet)'])
            only_basic = {'BASIC.WRD': shipped['BASIC.WRD']}
            self.assertSameFrame(configure_menu(page), browser.headless_shot(PROGRAM, DATA, only_basic, to_configure),
                                 'the configure menu after ADVCD.WRD was deleted')

    def test_a_word_list_is_checked_as_import_checks_it_and_plays_once_mended(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        config_play = browser.hot_spot('Config_Menu', 'Play')
        status = 'return document.getElementById("status").textContent'
        problems = 'return Array.from(document.querySelectorAll("#problems li")).map(li => li.textContent)'
        stored = 'return FS.analyzePath("/zantor/USER1.WRD").exists'
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            page.js('document.getElementById("words").value = "USER1.WRD"')
            lists = os.path.join(self.profile.name, 'lists')
            os.mkdir(lists)

            def upload(name, text):
                path = os.path.join(lists, name)
                with open(path, 'wb') as f:
                    f.write(text.encode('utf-8'))
                driver.find_element('id', 'upload').send_keys(path)

            # A character the game cannot type (line 3, column 4) and a phrase with
            # a capital, never won (line 2, column 1): nothing is stored, even kept.
            upload('mistakes.txt', '# my words\nBb cc | two pairs\ncaf\u00e9 | a drink\n')
            page.wait_for(lambda: page.js(status).startswith('mistakes.txt: nothing stored: 2 problems'),
                          what='the list refused')
            got = page.js(problems)
            self.assertEqual(len(got), 2, got)
            self.assertTrue(got[0].startswith('Line 2, column 1: "Bb cc": '), got)
            self.assertTrue(got[1].startswith('Line 3, column 4: '), got)
            self.assertFalse(driver.find_element('id', 'keep').is_displayed(), 'text that is no record offered to keep')
            self.assertFalse(page.js(stored), 'a list with a line that is no record was stored')

            # Only the capital left: the records can be kept as they are, which
            # stores them as import --force would.
            upload('capital.txt', 'Bb cc | two pairs\n')
            page.wait_for(lambda: page.js(status).startswith('capital.txt: nothing stored yet: 1 problem'),
                          what='the list held back')
            self.assertTrue(page.js(problems)[0].startswith('Line 1, column 1: '))
            self.assertFalse(page.js(stored), 'a list with a problem was stored before the player kept it')
            driver.find_element('id', 'keep').click()
            page.wait_for(lambda: 'is now USER1.WRD' in page.js(status), what='the records kept')
            self.assertEqual(bytes(page.js('return Array.from(FS.readFile("/zantor/USER1.WRD"))')),
                             browser.word_record('Bb cc', 'two pairs'))

            # Mended: stored at once (after the question before replacing), and it plays.
            upload('mended.txt', '# my words\nbb cc | two pairs\n')
            page.wait_for(lambda: self._accept_alert(driver), what='the question before replacing')
            page.wait_for(lambda: page.js(status) == 'mended.txt is now USER1.WRD: choose it in the configure menu '
                          'to play it.', what='the mended list stored')
            self.assertEqual(page.js(problems), [])
            self.assertEqual(bytes(page.js('return Array.from(FS.readFile("/zantor/USER1.WRD"))')), WORDS)
            user1 = (112, 51)  # the middle of the USER 1 button (Word_File_Buttons[1] in Layout.h)
            page.click(*play)
            page.settle(timeout=2)
            page.keys('Web', Keys.ENTER)
            page.settle(timeout=2)
            page.click(*user1)
            page.click(*config_play)
            page.settle(timeout=3)
            script = 'click %d %d\ntype Web\nkey Enter\nclick %d %d\nclick %d %d' % (play + user1 + config_play)
            want = browser.headless_shot(PROGRAM, DATA, {'BASIC.WRD': read(os.path.join(DATA, 'BASIC.WRD')),
                                                         'USER1.WRD': WORDS}, script)
            self.assertSameFrame(page.frame(), want, 'the mended list in play')

    def test_a_second_tab_is_refused_and_the_first_tabs_files_stay(self):
        notice = ('var n = document.getElementById("notice");'
                  'return n.hidden ? "" : document.getElementById("notice-text").textContent')
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            first = driver.current_window_handle
            page.js('FS.writeFile("/zantor/USER2.WRD", new Uint8Array(arguments[0])); FS.syncfs(false, () => '
                    'document.body.dataset.saved = "1")', list(WORDS))
            page.wait_for(lambda: page.js('return document.body.dataset.saved'), what='the first tab\'s save')

            driver.switch_to.new_window('tab')
            driver.get(url + 'index.html')
            page.wait_for(lambda: page.js(notice).startswith('ZANTOR is already running in another tab'),
                          what='the second tab refused')
            self.assertFalse(driver.find_element('id', 'upload').is_enabled(), 'the refused tab takes uploads')
            self.assertIsNone(page.js('return document.body.dataset.started'), 'the refused tab started the game')

            # The first tab closed, the second plays, with the first's file.
            driver.switch_to.window(first)
            driver.close()
            driver.switch_to.window(driver.window_handles[0])
            driver.refresh()
            page.started()
            self.assertEqual(bytes(page.js('return Array.from(FS.readFile("/zantor/USER2.WRD"))')), WORDS)

    def test_with_speech_on_the_live_region_says_what_the_headless_log_says(self):
        # A puzzle by the keyboard pointer and keys alone, speech on from
        # the page's address: what the live region is given step by step is
        # the headless program's speech log for the same keys.
        steps = [('key Tab', Keys.TAB), ('key Space', Keys.SPACE), ('type Web', 'Web'), ('key Enter', Keys.ENTER),
                 ('key Shift+Tab', 'shift tab'), ('key Shift+Tab', 'shift tab'),
                 ('key Space', Keys.SPACE), ('key b', 'b'), ('key c', 'c'), ('key n', 'n'), ('key x', 'x'),
                 ('key F9', Keys.F9), ('key F8', Keys.F8), ('key Esc', Keys.ESCAPE), ('key y', 'y')]
        script = ''.join(step + '\n' for step, _ in steps)
        want = browser.headless_said(PROGRAM, DATA, {'BASIC.WRD': WORDS}, script, {'ZANTOR_KEYBOARD_POINTER': '1'})
        self.assertIn('! Puzzle 1. Two words. First word: blank, blank. Second word: blank, blank. 0 dollars, '
                      '5 turns left, 0 misses. Won 0, lost 0.', want)
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            self.upload(driver, page, WORDS)
            page.js('localStorage.setItem("zantor.keyboardPointer", "1")')
            browser.before_page(driver, browser.SPEECH_SPY)
            driver.get(url + 'index.html?speech')
            page.started()
            page.settle()
            for _, keys in steps:
                if keys == 'shift tab':
                    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
                else:
                    page.keys(keys)
                page.settle(timeout=3)
            page.wait_for(lambda: page.js('return document.body.dataset.exited') == '0', what='the game to end')
            texts = [line[2:] if line[:2] == '! ' else line for line in want]
            self.assertEqual(page.js('return window.speechSpy'), texts)
            # The region holds what came since the last utterance that cut
            # the others off, as a screen reader finds it.
            last = max(i for i, line in enumerate(want) if line.startswith('! '))
            shown = page.js('return Array.from(document.getElementById("said").children).map(p => p.textContent)')
            self.assertEqual(shown, [want[last][2:]] + want[last + 1:])

    def test_a_recorded_session_downloads_and_replays_headless_to_the_same_files(self):
        # ?record: a game played to its end, the recording downloaded, then
        # replayed on the headless PC in a folder holding only the
        # libraries: it ends as the page's game did, with the same score card.
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            downloads = os.path.join(self.profile.name, 'downloads')
            os.mkdir(downloads)
            driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
            page = self.open_page(driver, url)
            self.assertFalse(driver.find_element('id', 'download-recording').is_displayed(), 'offered unrecorded')
            self.upload(driver, page, WORDS)
            driver.get(url + 'index.html?record')
            page.started()
            page.settle()
            start_puzzle(page)
            for key in ('d', 'b', 'c', 'n', 'x', Keys.ESCAPE, 'y'):
                page.keys(key)
                page.settle(timeout=2)
            page.wait_for(lambda: page.js('return document.body.dataset.exited') == '0', what='the game to end')
            card = bytes(page.js('return Array.from(FS.readFile("/zantor/BASIC.SCO"))'))
            driver.find_element('id', 'download-recording').click()
            got = os.path.join(downloads, 'zantor-recording.txt')
            page.wait_for(lambda: os.path.exists(got) and read(got).endswith(b' end 0\n'), what='the download')
        recording = read(got)
        self.assertIn(b'\nembed BASIC.WRD ', recording, 'the word file is not in the recording')
        self.assertIn(b'\nwatched yes\n', recording)
        with tempfile.TemporaryDirectory() as folder:
            for library in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
                with open(os.path.join(folder, library), 'wb') as f:
                    f.write(read(os.path.join(DATA, library)))
            env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=folder, ZANTOR_DATA=folder,
                       XDG_CONFIG_HOME=os.path.join(folder, '.config'), ZANTOR_PLAY=got)
            replay = subprocess.run([PROGRAM], cwd=folder, env=env, capture_output=True, text=True, timeout=60)
            self.assertEqual(replay.returncode, 0, replay.stderr)
            self.assertEqual(read(os.path.join(folder, 'BASIC.SCO')), card)
            self.assertEqual(read(os.path.join(folder, 'BASIC.WRD')), WORDS)

    def upload(self, driver, page, words_bytes):
        """Puts a word file in BASIC.WRD's place through the page."""
        words = os.path.join(self.profile.name, 'upload.wrd')
        with open(words, 'wb') as f:
            f.write(words_bytes)
        page.js('document.getElementById("words").value = "BASIC.WRD"')
        driver.find_element('id', 'upload').send_keys(words)
        # The page asks before it replaces a word file the folder holds.
        page.wait_for(lambda: self._accept_alert(driver) or
                      'is now BASIC.WRD' in page.js('return document.getElementById("status").textContent'),
                      what='the upload')
        page.wait_for(lambda: 'is now BASIC.WRD' in page.js('return document.getElementById("status").textContent'),
                      what='the upload')

    def test_caps_lock_turns_the_pcs_caps_lock_over(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open_page(driver, url)
            page.click(*play)
            page.settle(timeout=2)
            for kind in ('keyDown', 'keyUp'):
                driver.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': kind, 'key': 'CapsLock', 'code': 'CapsLock',
                                                                  'windowsVirtualKeyCode': 20})
            page.keys('web', Keys.ENTER)
            page.settle(timeout=3)
            # The configure menu shows the name as typed: in capitals. (A first
            # visit's folder holds the shipped word files.)
            shipped = {name: read(os.path.join(DATA, name)) for name in ('BASIC.WRD', 'ADVCD.WRD')}
            want = browser.headless_shot(PROGRAM, DATA, shipped, 'click %d %d\ntype WEB\nkey Enter' % play)
            self.assertSameFrame(page.frame(), want, 'the configure menu after a name typed with Caps Lock')

    @staticmethod
    def _accept_alert(driver):
        try:
            driver.switch_to.alert.accept()
            return True
        except Exception:
            return False


# What the page hands the game, watched at the page's queue of host events:
# keystrokes as [character, extended code, Shift], pointer moves as [x, y].
QUEUE_SPY = """
window.handed = {keys: [], moves: []};
var queue = ZW.queue;
ZW.queue = function(e) {
  if (e[0] === 1) window.handed.keys.push([e[1], e[2], e[3]]);
  if (e[0] === 2) window.handed.moves.push([e[1], e[2]]);
  return queue.apply(this, arguments);
};
"""

# Every key the game can receive, with the PC's keystroke for it: letters go
# in small with the Shift flag (the kit's Caps Lock makes the case), keys
# without a character as their extended scan codes.
KEY_TABLE = [
    ('a', 'a', False, [97, 0, 0]), ('Shift a', 'a', True, [97, 0, 1]), ('z', 'z', False, [122, 0, 0]),
    ('Shift z', 'z', True, [122, 0, 1]), ('0', '0', False, [48, 0, 0]), ('9', '9', False, [57, 0, 0]),
    ('Shift 1', '1', True, [33, 0, 1]), ('Shift 7', '7', True, [38, 0, 1]), ('Shift /', '/', True, [63, 0, 1]),
    ("'", "'", False, [39, 0, 0]), (',', ',', False, [44, 0, 0]), ('.', '.', False, [46, 0, 0]),
    ('-', '-', False, [45, 0, 0]), ('/', '/', False, [47, 0, 0]), ('space', ' ', False, [32, 0, 0]),
    ('Return', Keys.ENTER, False, [13, 0, 0]), ('Backspace', Keys.BACKSPACE, False, [8, 0, 0]),
    ('Esc', Keys.ESCAPE, False, [27, 0, 0]), ('Tab', Keys.TAB, False, [9, 0, 0]),
    ('Shift Tab', Keys.TAB, True, [0, 15, 1]), ('Up', Keys.ARROW_UP, False, [0, 72, 0]),
    ('Down', Keys.ARROW_DOWN, False, [0, 80, 0]), ('Left', Keys.ARROW_LEFT, False, [0, 75, 0]),
    ('Right', Keys.ARROW_RIGHT, False, [0, 77, 0]), ('F1', Keys.F1, False, [0, 59, 0]),
    ('F2', Keys.F2, False, [0, 60, 0]), ('F3', Keys.F3, False, [0, 61, 0]), ('F4', Keys.F4, False, [0, 62, 0]),
    ('Shift F1', Keys.F1, True, [0, 84, 1]), ('Delete', Keys.DELETE, False, [0, 83, 0]),
]


class HostMappings(unittest.TestCase):
    """The page's key table and pointer mapping through real dispatched
    events, against the PC's codes and the picture's edges worked out here."""

    def setUp(self):
        self.profile = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.profile.cleanup()

    def open(self, driver, url):
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        page.settle()
        page.js(QUEUE_SPY)
        return page

    def test_every_key_the_game_takes_reaches_it_as_the_pcs_keystroke(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open(driver, url)
            for what, key, shift, want in KEY_TABLE:
                page.js('window.handed.keys = [];')
                chain = ActionChains(driver)
                if shift:
                    chain.key_down(Keys.SHIFT)
                chain.send_keys(key)
                if shift:
                    chain.key_up(Keys.SHIFT)
                chain.perform()
                got = page.wait_for(lambda: page.js('return window.handed.keys'), timeout=5, what=what)
                self.assertEqual(got, [want], what)

    def test_the_pointer_maps_at_the_pictures_four_edges_in_wide_and_tall_stages(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = self.open(driver, url)
            for shape, width in (('2 / 1', '800px'), ('1 / 2', '400px')):
                page.js('var s = document.getElementById("stage"); s.style.aspectRatio = arguments[0];'
                        's.style.width = arguments[1]; s.scrollIntoView(); Module.zantor.redraw();', shape, width)
                page.settle()
                r = page.js('var r = document.getElementById("screen").getBoundingClientRect();'
                            'return [r.left, r.top, r.width, r.height];')
                # The largest 4:3 rectangle in the canvas, centred (at least
                # 320x200, so that every screen pixel has a page pixel).
                w = min(r[2], r[3] * 4 / 3)
                h = w * 3 / 4
                left, top = r[0] + (r[2] - w) / 2, r[1] + (r[3] - h) / 2
                first_x, last_x = math.ceil(left), math.ceil(left + w) - 1
                first_y, last_y = math.ceil(top), math.ceil(top + h) - 1
                mid_x, mid_y = int(left + w / 2), int(top + h / 2)
                cases = [('left edge', first_x, mid_y, 0, None), ('right edge', last_x, mid_y, 319, None),
                         ('top edge', mid_x, first_y, None, 0), ('bottom edge', mid_x, last_y, None, 199)]
                for what, px, py, want_x, want_y in cases:
                    what = '%s in a stage of %s' % (what, shape)
                    page.js('window.handed.moves = [];')
                    self.move(driver, mid_x, mid_y)
                    self.move(driver, px, py)
                    moves = page.wait_for(lambda: page.js('return window.handed.moves'), timeout=5, what=what)
                    x, y = moves[-1]
                    if want_x is not None:
                        self.assertEqual(x, want_x, what)
                    if want_y is not None:
                        self.assertEqual(y, want_y, what)
                # Just beyond each edge, over the band or the page: nothing.
                for what, px, py in [('left of it', first_x - 1, mid_y), ('right of it', last_x + 1, mid_y),
                                     ('above it', mid_x, first_y - 1), ('below it', mid_x, last_y + 1)]:
                    if px < 0 or py < 0:
                        continue  # the picture starts at the window's edge
                    self.move(driver, mid_x, mid_y)
                    page.js('window.handed.moves = [];')
                    self.move(driver, px, py)
                    time.sleep(0.1)
                    self.assertEqual(page.js('return window.handed.moves'), [], '%s in %s' % (what, shape))

    @staticmethod
    def move(driver, px, py):
        actions = ActionBuilder(driver)
        actions.pointer_action.move_to_location(px, py)
        actions.perform()


# A puzzle with a vowel to buy: b and c found, then the squares spun, then
# the vowel a finishes it.
PHONE_WORDS = browser.word_record('ba cb', 'a pair')


def key_button(k):
    return '#keys button[data-key="%s"]' % k


class PhoneGame(unittest.TestCase):
    """The page on a phone (390x844 CSS pixels, touch, device scale 3): a
    whole game by touch events alone, the on-screen keyboard's keys reaching
    the game, every touch target at least 24x24 CSS pixels, and the page
    without scrolling from 360 to 1920 pixels wide, upright and on its side."""

    def setUp(self):
        self.profile = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.profile.cleanup()

    def open_phone(self, driver, url, words=None):
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        if words is not None:
            page.js('FS.writeFile("/zantor/BASIC.WRD", new Uint8Array(arguments[0]))', list(words))
        page.settle()
        return page

    def test_a_whole_game_by_touch_alone(self):
        play = browser.hot_spot('Main_Menu', 'Play')
        config_play = browser.hot_spot('Config_Menu', 'Play')
        with browser.serve(SITE) as url, browser.phone(self.profile.name) as driver:
            page = self.open_phone(driver, url, PHONE_WORDS)
            self.assertTrue(page.js('return !document.getElementById("touch").hidden'), 'no touch buttons on a phone')
            page.tap(*play)
            # The name screen waits for typing: the keyboard shows by itself.
            page.wait_for(lambda: page.js('return !document.getElementById("keys").hidden'),
                          what='the keyboard on the name screen')
            for k in ('Shift', 'w', 'e', 'b', 'Enter'):
                page.tap_element(key_button(k))
            page.settle(timeout=3)
            page.tap(*config_play)
            page.settle(timeout=3)
            self.assertTrue(page.js('return document.getElementById("keys").hidden'),
                            'the keyboard stayed up on a graphics screen')
            page.tap_element('#keys-toggle')
            for k in ('b', 'c'):
                page.tap_element(key_button(k))
                page.settle(timeout=3)
            script = 'click %d %d\ntype Web\nkey Enter\nclick %d %d\nkey b\nkey c' % (play + config_play)
            want = browser.headless_shot(PROGRAM, DATA, {'BASIC.WRD': PHONE_WORDS}, script)
            BrowserGame.assertSameFrame(self, page.frame(), want, 'the puzzle played by touch')
            # The squares: Prev to their button, Press, Next to SPIN, Press;
            # after the spin Next to DONE, Press.
            for step in ('previous', 'a', 'next', 'a'):
                page.tap_element('#aid button[data-pad="%s"]' % step)
                page.settle(timeout=3)
            page.settle(quiet=1.0, timeout=10)
            for step in ('next', 'a'):
                page.tap_element('#aid button[data-pad="%s"]' % step)
                page.settle(timeout=3)
            # The vowel: Prev twice from the board to its button, Press, and
            # Press again on the panel's A: the puzzle is won.
            for step in ('previous', 'previous', 'a', 'a'):
                page.tap_element('#aid button[data-pad="%s"]' % step)
                page.settle(timeout=3)
            page.settle(quiet=1.0, timeout=10)
            # No other puzzle; a key leaves the score board; Esc and y leave.
            for k in ('n', 'x', 'Esc', 'y'):
                page.tap_element(key_button(k))
                page.settle(timeout=3)
            page.wait_for(lambda: page.js('return document.body.dataset.exited') == '0', what='the game to end')
            card = bytes(page.js('return Array.from(FS.readFile("/zantor/BASIC.SCO"))'))
            self.assertEqual(card[:11], b'\x0aWeb       ', 'the name typed on the on-screen keyboard')
            self.assertEqual(card[11:15], b'\x01\x00\x01\x00', 'one puzzle played and won')

    @staticmethod
    def small_targets(page):
        """The page's targets a finger can tap, and those under 24x24 CSS pixels."""
        sizes = page.js('return Array.from(document.querySelectorAll("#touch button, #bar button, #bar select,'
                        ' #bar label")).filter(function(b) { return b.offsetParent; }).map(function(b) {'
                        ' var r = b.getBoundingClientRect(); return [b.textContent.trim(), r.width, r.height]; })')
        return sizes, [s for s in sizes if s[1] < 24 or s[2] < 24]

    def test_every_touch_target_is_at_least_24_by_24(self):
        # The picture's own hot spots are reached by Prev, Next and Press (the
        # whole game above is played so); these are the page's targets.
        with browser.serve(SITE) as url, browser.phone(self.profile.name) as driver:
            page = self.open_phone(driver, url)
            page.tap_element('#keys-toggle')
            sizes, small = self.small_targets(page)
            self.assertGreater(len(sizes), 50)
            self.assertEqual(small, [], 'targets under 24x24 CSS pixels')

    def test_the_page_fits_without_scrolling_from_360_to_1920_wide(self):
        with browser.serve(SITE) as url, browser.phone(self.profile.name) as driver:
            page = self.open_phone(driver, url)
            for w, h in ((390, 844), (844, 390), (360, 640), (640, 360), (768, 1024), (1024, 768), (1280, 800),
                         (1920, 1080), (1080, 1920)):
                browser.resize_phone(driver, w, h)
                for keys_shown in (False, True):
                    page.js('var k = document.getElementById("keys");'
                            'if (k.hidden === arguments[0]) document.getElementById("keys-toggle")'
                            '.dispatchEvent(new PointerEvent("pointerdown", {bubbles: true}));', keys_shown)
                    time.sleep(0.2)
                    got = page.js('var e = document.documentElement;'
                                  'return [e.scrollWidth, e.scrollHeight, innerWidth, innerHeight,'
                                  ' document.getElementById("screen").getBoundingClientRect().width];')
                    what = '%dx%d, keyboard %s' % (w, h, 'shown' if keys_shown else 'hidden')
                    self.assertLessEqual(got[0], got[2], what + ': scrolls sideways')
                    self.assertLessEqual(got[1], got[3], what + ': scrolls down')
                    self.assertGreaterEqual(got[4], min(w, h) * 0.5, what + ': the picture is too small')
                    self.assertEqual(self.small_targets(page)[1], [], what + ': targets under 24x24 CSS pixels')

    def test_a_mocked_gamepad_plays_the_main_menu(self):
        # The Gamepad API mocked: a pad plugged in after the start, its
        # right shoulder (next), then A on the main menu's Play.
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            browser.before_page(driver, """
                window.fakePad = {index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                                  buttons: Array.from({length: 17}, function() { return {pressed: false}; })};
                window.padPlugged = false;
                navigator.getGamepads = function() { return window.padPlugged ? [window.fakePad] : []; };
            """)
            page = browser.Page(driver)
            driver.get(url + 'index.html')
            page.started()
            page.settle()

            def press(n):
                page.js('window.fakePad.buttons[arguments[0]].pressed = true', n)
                time.sleep(0.3)
                page.js('window.fakePad.buttons[arguments[0]].pressed = false', n)
                time.sleep(0.3)

            page.js('window.padPlugged = true')
            time.sleep(0.6)
            press(5)
            press(0)
            page.settle(timeout=3)
            self.assertTrue(page.js('return Module.zantor.textMode()'), 'the pad did not press Play')
            press(0)  # A on the name screen: Enter, a name picked by the game
            page.settle(timeout=3)
            self.assertFalse(page.js('return Module.zantor.textMode()'), 'A did not end the name screen')


class KeyboardPointerPage(unittest.TestCase):
    """The page's Keyboard pointer checkbox, remembered across a reload, and a
    whole game, its score board and menus included, played by keys alone."""

    def setUp(self):
        self.profile = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.profile.cleanup()

    def test_a_whole_game_by_keys_with_the_remembered_checkbox(self):
        with browser.serve(SITE) as url, browser.browser(self.profile.name) as driver:
            page = browser.Page(driver)
            driver.get(url + 'index.html')
            page.started()
            driver.find_element('id', 'keyboard-pointer').click()
            self.assertIn('from the next start', page.js('return document.getElementById("status").textContent'))
            driver.refresh()
            page.started()
            self.assertTrue(page.js('return document.getElementById("keyboard-pointer").checked'))
            page.js('FS.writeFile("/zantor/BASIC.WRD", new Uint8Array(arguments[0]))', list(WORDS))
            page.settle()

            def shift_tab():
                ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
                page.settle(timeout=2)

            def keys(*k):
                for key in k:
                    page.keys(key)
                    page.settle(timeout=2)

            keys(Keys.TAB, Keys.SPACE)           # Play
            keys('Web', Keys.ENTER)              # the name
            shift_tab()                          # the configure menu's BACK, then PLAY
            shift_tab()
            keys(Keys.SPACE, 'b', 'c')           # the puzzle, won
            page.settle(quiet=1.0, timeout=8)
            keys(Keys.ARROW_RIGHT, Keys.SPACE)   # no other puzzle
            shift_tab()                          # the score board's LEAVE
            keys(Keys.SPACE)
            shift_tab()                          # the main menu's LEAVE, and Y
            keys(Keys.SPACE, Keys.TAB, Keys.SPACE)
            page.wait_for(lambda: page.js('return document.body.dataset.exited') == '0', what='the game to end')
            card = bytes(page.js('return Array.from(FS.readFile("/zantor/BASIC.SCO"))'))
            self.assertEqual(card[:15], b'\x0aWeb       \x01\x00\x01\x00', 'one game won by Web')


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, PROGRAM = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    DATA = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(os.path.dirname(PROGRAM), 'data')
    unittest.main(argv=sys.argv[:1], verbosity=2)
