/*
 * Registers a Quit operation that asks the application to end.
 */
#include "ui/QuitGame.h"

#include "platform/core/Application.h"

QuitGame::QuitGame() { RegisterOperation("Quit", &QuitGame::Quit); }

void QuitGame::Quit() { Application::Quit(); }
