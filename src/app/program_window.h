// The program run: refuses to start without main.ini, creates the windows and runs the message loop.
#pragma once

class Interaction;

// What the program sets up before its first window, in the program's folder: its names, its style and
// Qt's own texts in the interface's language.
void prepareApplication();

// Runs the program in the current working directory; returns when the main window has closed.
int runProgram(Interaction &interaction);
