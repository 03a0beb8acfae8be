#pragma once

// How much work a new password hash takes (HashPassword, shell/password.h: libsodium's
// argon2id). The program keeps the library's interactive limits, which make every guess at a
// stolen hash dear. A test program takes the library's least for the hashes it makes
// (tests/support/main.cpp): its offices are thrown away after the case, and each log-in into a
// new one makes a hash, at the interactive limits a fifth of a second of processor time. A stored
// hash names the limits it was made with, so hashes of either cost are verified alike.
enum class PasswordHashCost { Interactive, Least };

// The cost of the hashes made from now on, in every thread.
void SetPasswordHashCost(PasswordHashCost cost);
PasswordHashCost NewPasswordHashCost();
