// Precompiled for the screen test programs. Never included by hand.
#pragma once

#include "../../src/pch/UiPch.h"

#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
