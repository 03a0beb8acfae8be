#pragma once

// How much work a new password hash takes (HashPassword, shell/password.h: libsodium's
// argon2id). The program keeps the library's interactive limits, which make every guess at a
// stolen hash dear. A test program takes the library's least for the hashes it makes: its offices
// are thrown away after the case, and each log-in into a new one makes a hash, at the interactive
// limits a fifth of a second of processor time. Its main() (tests/support/main.cpp) puts "least"
// into kPasswordHashCostVariable before anything is hashed, and the seats it starts inherit it. A
// stored hash names the limits it was made with, so hashes of either cost are verified alike.
enum class PasswordHashCost { Interactive, Least };

inline constexpr const char* kPasswordHashCostVariable = "ESTATE_PASSWORD_HASH_COST";

// The cost of the hashes this process makes: the least when kPasswordHashCostVariable holds
// "least" at the first call, the interactive limits otherwise (not set, empty or anything else).
// Read once: the cost stays for the process's life.
PasswordHashCost NewPasswordHashCost();
