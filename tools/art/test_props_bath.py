"""The bath scene's committed sprites are exactly what tools/art/props_bath.py writes."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


class BathArt(unittest.TestCase):
    def test_generator_output_is_committed(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "props_bath.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
