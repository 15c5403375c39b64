// The starter installation on a private machine, with its programs run inside this process, where the fuzzer
// sees what they cover.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sw::fuzz {

/// A broken promise is thrown, which is a crash to the fuzzer and a failure to a test.
void require(bool promise, const std::string& otherwise);

/// Puts the drive and the session back as they are once "user" has logged in to the demo project.
void reset_workbench();

void put_file(std::string_view path, std::string_view bytes);
std::string file_bytes(std::string_view path);

/// Whenever a program waits, `next` gives what a terminal sends. Nothing stops the session.
void take_keys_from(std::function<std::string()> next);
void type_keys(std::string_view bytes);

/// Runs `body` as a program with the session's state, to its end or until it ends itself.
void run_program(const std::function<void()>& body);

/// The same, with the project's dictionary open. Does nothing when that can't be opened.
void run_on_dictionary(const std::function<void()>& body);

void run_shell();

/// Does the loader's work: runs the shell and what it hands off, until the session ends.
void run_session();

/// Of the installation that is the current drive.
void require_sound_dictionaries();

}  // namespace sw::fuzz
