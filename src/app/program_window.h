// The program run: refuses to start without main.ini, creates the windows and runs the message loop.
#pragma once

class Interaction;

// Runs the program in the current working directory; returns when the main window has closed.
int runProgram(Interaction &interaction);
