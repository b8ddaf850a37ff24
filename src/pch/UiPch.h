// Precompiled for kivora_ui and the tests: the core set plus the widgets most
// screens use. Never included by hand.
#pragma once

#include "CorePch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
