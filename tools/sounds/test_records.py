"""The committed gramophone records are exactly what tools/sounds/records.py writes, and they
stay small enough to ship."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "sounds")


class Records(unittest.TestCase):
    def test_generator_output_is_committed_and_small(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "records.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        total = sum(os.path.getsize(os.path.join(SOUNDS, f"Record{i}.wav")) for i in range(1, 6))
        self.assertLess(total, 2_000_000)


if __name__ == "__main__":
    unittest.main()
