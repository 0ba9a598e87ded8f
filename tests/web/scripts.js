// Scripts of the game's script language for the web tests and measurements.
'use strict';

const rep = (line, n) => (line + '\n').repeat(n);
const flightKeys = (key, n) => rep(`key ${key}\nframes 1`, n);

// Start-up, the title and the main menu.
const TO_MENU = 'frames 1\nkey n\nms 6000\nshot title\nms 9000\nkey x\nframes 5\nshot menu\n';

// On from the main menu: orders from the first ace; Biggles enlisted and
// chosen from the roster; a take-off and a climb. The keys of
// tests/e2e/flight_test.cpp.
const TO_FLIGHT =
  TO_MENU + rep('key right', 11) + 'frames 12\nkey space\nframes 5\n' + rep('key left', 2) +
  'frames 4\nkey space\nframes 4\nkey enter\nframes 5\n' +
  'key space\nframes 3\n' + rep('key up', 9) + 'frames 10\nkey space\nframes 1\ntype Biggles\nkey enter\nframes 3\n' +
  rep('key up', 3) + 'frames 4\nkey space\nframes 3\nshot roster\nkey space\nframes 3\n' + rep('key down', 11) +
  'frames 12\nkey space\nframes 5\n' +
  rep('key up', 4) + 'frames 6\nkey space\nframes 2\nshot takeoff\n' + flightKeys('down', 3) + 'frames 4\nshot climb\n';
const FLIGHT_SHOTS = ['title', 'menu', 'roster', 'takeoff', 'climb'];

// From start-up straight to the roster list.
const TO_ROSTER =
  'frames 1\nkey n\nms 15000\nkey x\nframes 5\nkey space\nframes 3\n' + rep('key up', 3) +
  'frames 4\nkey space\nframes 3\nms 300\nshot roster\n';

module.exports = { TO_MENU, TO_FLIGHT, FLIGHT_SHOTS, TO_ROSTER };
