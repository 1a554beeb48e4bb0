#pragma once
// A save or profile that is there but that the game cannot read would be written over by
// the next save or settings change, and whatever it still held lost without a word. It is
// moved aside first, under its own name with ".damaged" after it (".damaged2", ".damaged3"
// and so on when earlier ones are kept there), and the title screen says so. The game
// then goes on as with no file: a damaged save counts as no save.

// Checks both files where they are read from; called at start-up before either is read.
void keepDamagedFiles();
