#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm {

class Prompter;
class ScenarioDatabase;
class SettingsStore;

// What the model reaches outside itself through. The program installs the Qt and SQLite
// implementations at start-up; tests install their own (a scripted prompter, an in-memory
// settings store, a fixture database).
struct PlatformServices {
    Prompter* prompter = nullptr;
    SettingsStore* settingsStore = nullptr;
    // Opens a scenario database file read-only; raises a RuntimeError naming the file on failure.
    std::function<std::unique_ptr<ScenarioDatabase>(const std::string& path)> openDatabase;
    // The folder of the executable, whose "Data" folder holds the scenarios, scripts and pages.
    std::string programFolder;
    // Lets pending window messages run, user input excluded, so the windows repaint during a
    // long run. Empty where there are no windows.
    std::function<void()> processEvents;
    // The stored form of an administrator password as found in the settings store or a session
    // file: a digest, or empty (the built-in default), comes back as it is; a clear text (kept
    // by older installations) comes back as its digest; a digest of another kind than the
    // program makes raises a RuntimeError saying what is wrong with it. Empty where no digest
    // can be made: the model then keeps the value as found.
    std::function<std::string(const std::string& stored)> digestPassword;
    // The largest session file written or read (the archive says why it is bounded). Tests lower
    // it to try the bound with small files.
    std::uintmax_t largestSessionFile = std::uintmax_t{256} << 20;
    // A disk that will not take a file's content, for tests: when set, it is asked with the
    // file's name before the content is written, and a system error number it answers (ENOSPC
    // for a full disk) fails that write as the disk would. Empty in the program.
    std::function<int(const std::string& file)> refusingDisk;
};

PlatformServices& Platform();

}  // namespace qm
