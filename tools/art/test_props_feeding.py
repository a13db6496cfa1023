"""The feeding scenes' committed props are what props_feeding.py writes now, and nothing else
lies in their folder."""

import filecmp
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import props_feeding  # noqa: E402


class FeedingProps(unittest.TestCase):
    def test_committed_files_match_the_generator(self):
        tmp = tempfile.mkdtemp()
        try:
            props_feeding.write(tmp)
            made = sorted(os.listdir(tmp))
            have = sorted(f for f in os.listdir(props_feeding.OUT) if f.endswith(".svg"))
            self.assertEqual(made, have)
            for f in made:
                self.assertTrue(
                    filecmp.cmp(os.path.join(tmp, f), os.path.join(props_feeding.OUT, f), False),
                    f"{f} differs from what the generator writes",
                )
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    unittest.main()
