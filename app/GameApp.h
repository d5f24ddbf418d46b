#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/store/DataFolderLock.h"

// Starts the engine and the game from checked options and runs the main loop.
class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
  // Runs until the window closes, a frame limit or an --until event; returns
  // the process exit status (2 for a bad value found while starting, 3 when
  // another running game owns the data folder, 1 when the screenshot or the
  // summary could not be written). SIGINT and SIGTERM end the run at the next
  // frame boundary, as closing the window does.
  int Run();

 private:
  bool Setup();
  // Locks the data folder for this run; false (status 3) when another game holds it.
  bool TakeDataFolder(const std::filesystem::path& dataDir);
  // Input first, renderer last: the frame reads devices before it draws.
  void InstallSystems();
  bool ShouldStop() const;
  // Records first_frame_ms once the first frame is on screen.
  void NoteFirstFrame();
  // False when standard output did not take the line.
  bool PrintSummary(double simMs) const;
  AppOptions options_;
  std::string error_;
  int setupStatus_ = 2;
  // Held for the whole run, released after the store has closed.
  std::unique_ptr<DataFolderLock> folderLock_;
  bool windowed_ = false;
  int eventListener_ = 0;
  // Every scene loaded, in order, as the summary names them (a build index, or a sample scene's name).
  std::vector<std::string> scenesPassed_;
  // Process start to the first presented frame; -1 until then.
  double firstFrameMs_ = -1;
};
