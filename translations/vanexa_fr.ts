<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vanexa icon</source>
        <translation>Icône de Vanexa</translation>
    </message>
</context>
<context>
    <name>CAddJobDlg</name>
    <message>
        <source>New Job</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Please select a File or Directory to remove!</source>
        <translation>Veuillez choisir un fichier ou un dossier à supprimer&#xa0;!</translation>
    </message>
    <message>
        <source>Add Job</source>
        <translation>Ajouter une tâche</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be read: %2.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n’a pas pu être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Adds a file, or every file of a folder, to the queue</source>
        <translation>Ajoute un fichier, ou chaque fichier d&apos;un dossier, à la file d&apos;attente</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The job&apos;s name in the queue</source>
        <translation>Le nom de la tâche dans la file d&apos;attente</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Indicateur de niveau</translation>
    </message>
    <message>
        <source>The job shreds one file</source>
        <translation>La tâche détruit un fichier</translation>
    </message>
    <message>
        <source>The job shreds every file of a folder and its subfolders</source>
        <translation>La tâche détruit chaque fichier d&apos;un dossier et de ses sous-dossiers</translation>
    </message>
    <message>
        <source>File or folder to shred</source>
        <translation>Fichier ou dossier à détruire</translation>
    </message>
    <message>
        <source>Browse... chooses it</source>
        <translation>«&#xa0;Parcourir…&#xa0;» permet de le choisir</translation>
    </message>
    <message>
        <source>Chooses the file or the folder</source>
        <translation>Choisit le fichier ou le dossier</translation>
    </message>
    <message>
        <source>Adds the job to the queue and closes the window</source>
        <translation>Ajoute la tâche à la file d&apos;attente et ferme la fenêtre</translation>
    </message>
    <message>
        <source>Closes the window without adding a job</source>
        <translation>Ferme la fenêtre sans ajouter de tâche</translation>
    </message>
</context>
<context>
    <name>CDialog</name>
    <message>
        <source>The file &quot;%1&quot; could not be used: %2.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n’a pas pu être utilisé&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>CErrorLogDlg</name>
    <message>
        <source>Errors</source>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Avertissements</translation>
    </message>
    <message>
        <source>Error Log</source>
        <translation>Journal des erreurs</translation>
    </message>
    <message>
        <source>The errors and the storage warnings of the last run</source>
        <translation>Les erreurs et les avertissements de stockage de la dernière exécution</translation>
    </message>
    <message>
        <source>Files that could not be shredded, one a line</source>
        <translation>Fichiers qui n&apos;ont pas pu être détruits, un par ligne</translation>
    </message>
    <message>
        <source>Files whose old data the storage may keep elsewhere, one a line</source>
        <translation>Fichiers dont le support peut garder les anciennes données ailleurs, un par ligne</translation>
    </message>
    <message>
        <source>Closes the log</source>
        <translation>Ferme le journal</translation>
    </message>
</context>
<context>
    <name>CExpressProgressDlg</name>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Interruption…</translation>
    </message>
    <message>
        <source>Stop Shredding</source>
        <translation>Arrêter le déchiquetage</translation>
    </message>
    <message>
        <source>Stop shredding? The file stays partly overwritten.</source>
        <translation>Arrêter le déchiquetage&#xa0;? Le fichier reste partiellement écrasé.</translation>
    </message>
    <message>
        <source>The jobs not started yet stay untouched.</source>
        <translation>Les tâches pas encore commencées restent intactes.</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Suppression express</translation>
    </message>
    <message>
        <source>Progress of the Express Delete of one file</source>
        <translation>Progression de la suppression express d&apos;un fichier</translation>
    </message>
    <message>
        <source>Progress of the file&apos;s shredding, in percent</source>
        <translation>Progression de la destruction du fichier, en pourcentage</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>Closes the window once the job has ended</source>
        <translation>Ferme la fenêtre une fois la tâche terminée</translation>
    </message>
    <message>
        <source>Stops shredding; the file stays partly overwritten</source>
        <translation>Arrête la destruction&#xa0;; le fichier reste en partie écrasé</translation>
    </message>
</context>
<context>
    <name>CFolderPicker</name>
    <message>
        <source>Current Selection</source>
        <translation>Sélection actuelle</translation>
    </message>
</context>
<context>
    <name>CInfoDlg</name>
    <message>
        <source>Disclaimer:<byte value="xd"/>
The author assumes no responsibility for the consequences resulting from an in/direct use of this program. By using the program, the end-user confirms that he/she understands the implied risks of running computer software. The author does not guarantee the functionality of the program and is not responsible for damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and assumes sole responsibility for such actions.</source>
        <translation>Avertissement&#xa0;:<byte value="xd"/>
L’auteur décline toute responsabilité quant aux conséquences de l’utilisation directe ou indirecte de ce programme. En utilisant le programme, l’utilisateur confirme qu’il comprend les risques inhérents à l’exécution d’un logiciel. L’auteur ne garantit pas le bon fonctionnement du programme et n’est pas responsable des dommages ni des pertes de données. L’utilisateur s’engage à ne pas utiliser Vanexa à des fins illicites et assume seul la responsabilité de tels actes.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Disclaimer, user guide and updates of Vanexa</source>
        <translation>Avertissement, guide de l’utilisateur et mises à jour de Vanexa</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>How updates of Vanexa reach this computer</source>
        <translation>Comment les mises à jour de Vanexa arrivent sur cet ordinateur</translation>
    </message>
    <message>
        <source>Opens the user guide</source>
        <translation>Ouvre le guide de l’utilisateur</translation>
    </message>
    <message>
        <source>Closes this window and returns to the main window</source>
        <translation>Ferme cette fenêtre et revient à la fenêtre principale</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>Right-Click Selection</source>
        <translation>Sélection par clic droit</translation>
    </message>
    <message>
        <source>A shredding job could not be started: the system refused it a new thread. Its file was not touched.</source>
        <translation>Une tâche de déchiquetage n’a pas pu démarrer&#xa0;: le système lui a refusé un nouveau fil d’exécution. Son fichier n’a pas été touché.</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Thread Error</source>
        <translation>Erreur de fil d’exécution</translation>
    </message>
    <message>
        <source>Please Select a File!!!</source>
        <translation>Veuillez choisir un fichier&#xa0;!</translation>
    </message>
    <message>
        <source>No jobs in queue!</source>
        <translation>Aucune tâche dans la file&#xa0;!</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>Quit Vanexa</source>
        <translation>Quitter Vanexa</translation>
    </message>
    <message>
        <source>Quit Vanexa?

The queued job is lost; its file stays untouched.</source>
        <translation>Quitter Vanexa&#xa0;?

La tâche en file d’attente est perdue&#xa0;; son fichier reste intact.</translation>
    </message>
    <message>
        <source>Quit Vanexa?

The %1 queued jobs are lost; their files stay untouched.</source>
        <translation>Quitter Vanexa&#xa0;?

Les %1 tâches en file d’attente sont perdues&#xa0;; leurs fichiers restent intacts.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Task List is empty!</source>
        <translation>La liste des tâches est vide&#xa0;!</translation>
    </message>
    <message>
        <source>Invalid Task File!</source>
        <translation>Fichier de tâches non valide&#xa0;!</translation>
    </message>
    <message>
        <source>Save Task List</source>
        <translation>Enregistrer la liste des tâches</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nouvelle liste de tâches</translation>
    </message>
    <message>
        <source>Task files</source>
        <translation>Fichiers de tâches</translation>
    </message>
    <message>
        <source>Vanexa tasks</source>
        <translation>Tâches Vanexa</translation>
    </message>
    <message>
        <source>Load Task List</source>
        <translation>Charger la liste des tâches</translation>
    </message>
    <message>
        <source>Invalid task record - %1 - %2</source>
        <translation>Entrée de tâche non valide - %1 - %2</translation>
    </message>
    <message>
        <source>%1 invalid task record not queued</source>
        <translation>%1 entrée de tâche non valide non ajoutée</translation>
    </message>
    <message>
        <source>%1 invalid task records not queued</source>
        <translation>%1 entrées de tâche non valides non ajoutées</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Express Delete of one file above, the Task Manager&apos;s queue of jobs below</source>
        <translation>En haut, la suppression express d&apos;un fichier&#xa0;; en bas, la file d&apos;attente du gestionnaire de tâches</translation>
    </message>
    <message>
        <source>Load or save the task list, the right-click menu, updates</source>
        <translation>Charger ou enregistrer la liste des tâches, menu du clic droit, mises à jour</translation>
    </message>
    <message>
        <source>Removes the traces a web browser keeps on this computer</source>
        <translation>Supprime les traces qu’un navigateur web garde sur cet ordinateur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Information: disclaimer, user guide and updates</source>
        <translation>Informations&#xa0;: avertissement, guide de l’utilisateur et mises à jour</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Minimize the window</source>
        <translation>Réduit la fenêtre</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>File to shred</source>
        <translation>Fichier à détruire</translation>
    </message>
    <message>
        <source>The file Express Delete shreds; Browse... chooses it</source>
        <translation>Le fichier que la suppression express détruit&#xa0;; «&#xa0;Parcourir…&#xa0;» permet de le choisir</translation>
    </message>
    <message>
        <source>Chooses the file for Express Delete</source>
        <translation>Choisit le fichier de la suppression express</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Indicateur de niveau</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Suppression express</translation>
    </message>
    <message>
        <source>Shreds the chosen file now, at the chosen level</source>
        <translation>Détruit tout de suite le fichier choisi, au niveau choisi</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>The queued jobs, shredded in this order by Start Job(s)</source>
        <translation>Les tâches en attente, détruites dans cet ordre par «&#xa0;Lancer les tâches&#xa0;»</translation>
    </message>
    <message>
        <source>Adds a file, or every file of a folder, to the queue</source>
        <translation>Ajoute un fichier, ou chaque fichier d&apos;un dossier, à la file d&apos;attente</translation>
    </message>
    <message>
        <source>Empties the queue; no file is touched</source>
        <translation>Vide la file d&apos;attente&#xa0;; aucun fichier n’est touché</translation>
    </message>
    <message>
        <source>Shreds every job in the queue</source>
        <translation>Détruit chaque tâche de la file d&apos;attente</translation>
    </message>
    <message>
        <source>Express Delete status</source>
        <translation>État de la suppression express</translation>
    </message>
    <message>
        <source>Task Manager status</source>
        <translation>État du gestionnaire de tâches</translation>
    </message>
    <message>
        <source>Start or clear the queued jobs first</source>
        <translation>Lancez ou videz d’abord les tâches en attente</translation>
    </message>
    <message>
        <source>The Trash is empty</source>
        <translation>La corbeille est vide</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Size in the Trash: %1</source>
        <translation>Taille dans la corbeille&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CQueueProgressDlg</name>
    <message>
        <source>Stopped: %1.</source>
        <translation>Arrêté&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Finished: %1.</source>
        <translation>Terminé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>&amp;View Warnings</source>
        <translation>&amp;Afficher les avertissements</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Interruption…</translation>
    </message>
    <message>
        <source>There were 1 or more errors logged during deletion.<byte value="xd"/>
Would you like to view the errors?</source>
        <translation>Une ou plusieurs erreurs ont été consignées pendant la suppression.<byte value="xd"/>
Voulez-vous afficher les erreurs&#xa0;?</translation>
    </message>
    <message>
        <source>Finished with warnings – view them?</source>
        <translation>Terminé avec des avertissements – les afficher&#xa0;?</translation>
    </message>
    <message>
        <source>Finished with Warnings</source>
        <translation>Terminé avec des avertissements</translation>
    </message>
    <message>
        <source>Shredding Jobs</source>
        <translation>Destruction des tâches</translation>
    </message>
    <message>
        <source>Progress of the run of the queued jobs</source>
        <translation>Progression de l&apos;exécution des tâches en attente</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Progress of the current job, in percent</source>
        <translation>Progression de la tâche en cours, en pourcentage</translation>
    </message>
    <message>
        <source>Current job</source>
        <translation>Tâche en cours</translation>
    </message>
    <message>
        <source>Number of the job being shredded</source>
        <translation>Numéro de la tâche en cours de destruction</translation>
    </message>
    <message>
        <source>Number of jobs</source>
        <translation>Nombre de tâches</translation>
    </message>
    <message>
        <source>Jobs in this run</source>
        <translation>Tâches de cette exécution</translation>
    </message>
    <message>
        <source>Jobs completed</source>
        <translation>Tâches terminées</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>Closes the window once the run has ended</source>
        <translation>Ferme la fenêtre une fois l&apos;exécution terminée</translation>
    </message>
    <message>
        <source>Stops the run; the current file stays partly overwritten, the jobs not started yet stay untouched</source>
        <translation>Arrête l&apos;exécution&#xa0;; le fichier en cours reste en partie écrasé, les tâches pas encore commencées restent intactes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>it cannot be read as a recent-files list, so its entries were left</source>
        <translation>elle ne peut pas être lue comme liste des fichiers récents, ses entrées sont donc restées</translation>
    </message>
    <message>
        <source>it could not be read again, so it was left as it was</source>
        <translation>elle n’a pas pu être relue et est donc restée telle quelle</translation>
    </message>
    <message>
        <source>another program changed it meanwhile, so it was left as it was</source>
        <translation>un autre programme l’a modifiée entre-temps, elle est donc restée telle quelle</translation>
    </message>
    <message>
        <source>The desktop&apos;s list %1 was not cleaned: %2</source>
        <translation>La liste %1 du bureau n’a pas été nettoyée : %2</translation>
    </message>
    <message>
        <source>A desktop trace of the shredded files was not removed: %1</source>
        <translation>Une trace des fichiers déchiquetés sur le bureau n’a pas été supprimée : %1</translation>
    </message>
    <message>
        <source>A desktop trace of %1 (its thumbnail or trash record) was not removed: %2</source>
        <translation>Une trace de %1 sur le bureau (sa miniature ou sa fiche de corbeille) n’a pas été supprimée : %2</translation>
    </message>
    <message>
        <source>its new copy could not be written: %1</source>
        <translation>sa nouvelle version n’a pas pu être écrite : %1</translation>
    </message>
    <message>
        <source>its new copy could not be put in its place: %1</source>
        <translation>sa nouvelle version n’a pas pu prendre sa place : %1</translation>
    </message>
</context>
<context>
    <name>CRightClickDlg</name>
    <message>
        <source>The file managers&apos; right-click menu offers no Vanexa entry</source>
        <translation>Le menu du clic droit des gestionnaires de fichiers ne propose pas Vanexa</translation>
    </message>
    <message>
        <source>The file managers&apos; right-click menu offers &quot;Vanexa it&quot;</source>
        <translation>Le menu du clic droit des gestionnaires de fichiers propose «&#xa0;Vanexa it&#xa0;»</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Indicateur de niveau</translation>
    </message>
    <message>
        <source>Saves the settings and closes the window</source>
        <translation>Enregistre les réglages et ferme la fenêtre</translation>
    </message>
    <message>
        <source>Closes the window; nothing changes</source>
        <translation>Ferme la fenêtre&#xa0;; rien ne change</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Vanexa</source>
        <translation>Vanexa</translation>
    </message>
    <message>
        <source>Vanexa is starting</source>
        <translation>Vanexa démarre</translation>
    </message>
</context>
<context>
    <name>CTraceSweepDlg</name>
    <message>
        <source>Please Select at least one item to remove</source>
        <translation>Veuillez choisir au moins un élément à supprimer</translation>
    </message>
    <message>
        <source>Vanexa has detected that Mozilla Firefox is running.<byte value="xd"/>
Please close all browser windows before proceeding.</source>
        <translation>Vanexa a détecté que Mozilla Firefox est en cours d’exécution.<byte value="xd"/>
Veuillez fermer toutes les fenêtres du navigateur avant de continuer.</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>No browser profile found</source>
        <translation>Aucun profil de navigateur trouvé</translation>
    </message>
    <message>
        <source>TraceSweep Wizard</source>
        <translation>Assistant TraceSweep</translation>
    </message>
    <message>
        <source>Removes the traces a web browser keeps on this computer</source>
        <translation>Supprime les traces qu’un navigateur web garde sur cet ordinateur</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>The browser whose traces are removed</source>
        <translation>Le navigateur dont les traces sont supprimées</translation>
    </message>
    <message>
        <source>Removes the copies of pages and pictures the browser keeps</source>
        <translation>Supprime les copies de pages et d’images que le navigateur garde</translation>
    </message>
    <message>
        <source>Removes the cookies that sites stored; you are signed out</source>
        <translation>Supprime les cookies enregistrés par les sites&#xa0;; vous êtes déconnecté</translation>
    </message>
    <message>
        <source>Removes what the browser remembers of filled-in forms</source>
        <translation>Supprime ce que le navigateur retient des formulaires remplis</translation>
    </message>
    <message>
        <source>Removes the list of visited sites; bookmarks stay</source>
        <translation>Supprime la liste des sites visités&#xa0;; les marque-pages restent</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Indicateur de niveau</translation>
    </message>
    <message>
        <source>Removes the chosen traces at the chosen level</source>
        <translation>Supprime les traces choisies au niveau choisi</translation>
    </message>
    <message>
        <source>Closes the wizard; nothing is removed</source>
        <translation>Ferme l’assistant&#xa0;; rien n’est supprimé</translation>
    </message>
    <message>
        <source>All browsers</source>
        <translation>Tous les navigateurs</translation>
    </message>
    <message>
        <source>Firefox profile in use, skipped - %1</source>
        <translation>Profil Firefox en cours d’utilisation, ignoré - %1</translation>
    </message>
    <message>
        <source>Firefox profile cannot be locked, skipped - %1 - %2</source>
        <translation>Impossible de verrouiller le profil Firefox, ignoré - %1 - %2</translation>
    </message>
    <message>
        <source>Firefox profile cannot be locked, skipped - %1 - the folder was replaced after it was found</source>
        <translation>Impossible de verrouiller le profil Firefox, ignoré - %1 - le dossier a été remplacé après avoir été trouvé</translation>
    </message>
    <message>
        <source>History database damaged or unknown, left untouched - %1 - %2</source>
        <translation>Base de l’historique endommagée ou inconnue, laissée intacte - %1 - %2</translation>
    </message>
    <message>
        <source>Failed to clean history - %1 - %2</source>
        <translation>Échec du nettoyage de l’historique - %1 - %2</translation>
    </message>
    <message>
        <source>Browser profile in use, skipped - %1</source>
        <translation>Profil du navigateur en cours d’utilisation, ignoré - %1</translation>
    </message>
    <message>
        <source>Browser profile cannot be locked, skipped - %1 - %2</source>
        <translation>Impossible de verrouiller le profil du navigateur, ignoré - %1 - %2</translation>
    </message>
    <message>
        <source>Browser profile cannot be locked, skipped - %1 - the folder was replaced after it was found</source>
        <translation>Impossible de verrouiller le profil du navigateur, ignoré - %1 - le dossier a été remplacé après avoir été trouvé</translation>
    </message>
    <message>
        <source>Database damaged or unknown, left untouched - %1 - %2</source>
        <translation>Base de données endommagée ou inconnue, laissée intacte - %1 - %2</translation>
    </message>
    <message>
        <source>Failed to clean database - %1 - %2</source>
        <translation>Échec du nettoyage de la base de données - %1 - %2</translation>
    </message>
    <message>
        <source>Site data shared with extensions, kept - %1</source>
        <translation>Données de sites partagées avec des extensions, conservées - %1</translation>
    </message>
</context>
<context>
    <name>ConfirmShredding</name>
    <message>
        <source>&amp;Shred</source>
        <translation>&amp;Déchiqueter</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t ask again</source>
        <translation>&amp;Ne plus demander</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>About Vanexa</source>
        <translation>À propos de Vanexa</translation>
    </message>
    <message>
        <source>Vanexa Version %1</source>
        <translation>Vanexa version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vanexa</source>
        <translation>Vanexa</translation>
    </message>
    <message>
        <source>&amp;Start Job(s)</source>
        <translation>&amp;Lancer les tâches</translation>
    </message>
    <message>
        <source>&amp;Clear Jobs</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Add Job</source>
        <translation>&amp;Ajouter une tâche</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <translation>Rapi&amp;de</translation>
    </message>
    <message>
        <source>&amp;Professional</source>
        <translation>&amp;Professionnel</translation>
    </message>
    <message>
        <source>&amp;Government</source>
        <translation>&amp;Gouvernement</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Niveau&#xa0;:</translation>
    </message>
    <message>
        <source>-- &amp;Express Delete --</source>
        <translation>-- &amp;Suppression express --</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Pa&amp;rcourir…</translation>
    </message>
    <message>
        <source>Select a File...</source>
        <translation>Choisir un fichier…</translation>
    </message>
    <message>
        <source>&amp;TraceSweep Wizard</source>
        <translation>Assistant &amp;TraceSweep</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Suppression express</translation>
    </message>
    <message>
        <source>Task Manager</source>
        <translation>Gestionnaire de tâches</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nom du fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Avancement&#xa0;:</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>Traitement en cours…</translation>
    </message>
    <message>
        <source>A&amp;ccept</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrompre</translation>
    </message>
    <message>
        <source>&amp;Return to Main</source>
        <translation>&amp;Retour à la fenêtre principale</translation>
    </message>
    <message>
        <source>Vanexa ver. %1</source>
        <translation>Vanexa version %1</translation>
    </message>
    <message>
        <source>&amp;New User Walkthrough</source>
        <translation>&amp;Visite guidée</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Mises à jour</translation>
    </message>
    <message>
        <source>Job Progress:</source>
        <translation>Avancement de la tâche&#xa0;:</translation>
    </message>
    <message>
        <source>Overview:</source>
        <translation>Vue d’ensemble&#xa0;:</translation>
    </message>
    <message>
        <source>Currently processing job</source>
        <translation>Tâche en cours</translation>
    </message>
    <message>
        <source>of</source>
        <translation>sur</translation>
    </message>
    <message>
        <source>Jobs Completed: </source>
        <translation>Tâches terminées&#xa0;: </translation>
    </message>
    <message>
        <source>General:</source>
        <translation>Général&#xa0;:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Target Data:</source>
        <translation>Données cibles&#xa0;:</translation>
    </message>
    <message>
        <source>F&amp;ile</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>F&amp;older</source>
        <translation>D&amp;ossier</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>TraceSweep – Web Browser</source>
        <translation>TraceSweep – navigateur web</translation>
    </message>
    <message>
        <source>Select Browser:</source>
        <translation>Choisir le navigateur&#xa0;:</translation>
    </message>
    <message>
        <source>Target Info:</source>
        <translation>Traces à supprimer&#xa0;:</translation>
    </message>
    <message>
        <source>C&amp;ache</source>
        <translation>&amp;Cache</translation>
    </message>
    <message>
        <source>Coo&amp;kies</source>
        <translation>Coo&amp;kies</translation>
    </message>
    <message>
        <source>&amp;Form Info</source>
        <translation>&amp;Formulaires</translation>
    </message>
    <message>
        <source>Site &amp;History</source>
        <translation>&amp;Historique</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Errors:</source>
        <translation>Erreurs&#xa0;:</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Avertissements&#xa0;:</translation>
    </message>
    <message>
        <source>Right-click Settings...</source>
        <translation>Paramètres du clic droit…</translation>
    </message>
    <message>
        <source>File Manager Right-Click Menu</source>
        <translation>Menu du clic droit du gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>&amp;Disable &apos;Vanexa it&apos; menu option...</source>
        <translation>Dé&amp;sactiver l’entrée de menu «&#xa0;Vanexa it&#xa0;»…</translation>
    </message>
    <message>
        <source>&amp;Enable  &apos;Vanexa it&apos; option...</source>
        <translation>&amp;Activer l’entrée «&#xa0;Vanexa it&#xa0;»…</translation>
    </message>
    <message>
        <source>&amp;Save and Exit</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>E&amp;xit Without Saving</source>
        <translation>&amp;Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>Fa&amp;st</source>
        <translation>Rapi&amp;de</translation>
    </message>
    <message>
        <source>Fas&amp;t</source>
        <translation>Rapi&amp;de</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>OptionsMenu</name>
    <message>
        <source>&amp;Load Task List</source>
        <translation>&amp;Charger la liste des tâches</translation>
    </message>
    <message>
        <source>&amp;Save Task List</source>
        <translation>&amp;Enregistrer la liste des tâches</translation>
    </message>
    <message>
        <source>&amp;TraceSweep™ Wizard</source>
        <translation>Assistant &amp;TraceSweep™</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>Navigateur &amp;web</translation>
    </message>
    <message>
        <source>&amp;Right-click Menu...</source>
        <translation>Menu du clic d&amp;roit…</translation>
    </message>
    <message>
        <source>As&amp;k Before Shredding</source>
        <translation>&amp;Demander avant de déchiqueter</translation>
    </message>
    <message>
        <source>Check for &amp;Updates...</source>
        <translation>Rechercher des mises à &amp;jour…</translation>
    </message>
    <message>
        <source>Remove &amp;Desktop Traces</source>
        <translation>Supprimer les traces du &amp;bureau</translation>
    </message>
    <message>
        <source>Shred the Tr&amp;ash...</source>
        <translation>Déchi&amp;queter la corbeille…</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>no home folder is known</source>
        <translation>aucun dossier personnel n’est connu</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>il ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>ShredTexts</name>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professionnel</translation>
    </message>
    <message>
        <source>Government</source>
        <translation>Gouvernement</translation>
    </message>
    <message>
        <source>%1 pass</source>
        <translation>%1 passe</translation>
    </message>
    <message>
        <source>%1 passes</source>
        <translation>%1 passes</translation>
    </message>
    <message>
        <source>Confirm Shredding</source>
        <translation>Confirmer le déchiquetage</translation>
    </message>
    <message>
        <source>Shred %1 in %2?</source>
        <translation>Déchiqueter %1 dans %2&#xa0;?</translation>
    </message>
    <message>
        <source>Shred %1 file?</source>
        <translation>Déchiqueter %1 fichier&#xa0;?</translation>
    </message>
    <message>
        <source>Shred %1 files?</source>
        <translation>Déchiqueter %1 fichiers&#xa0;?</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Niveau&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>Levels: %1</source>
        <translation>Niveaux&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file is overwritten and emptied, and kept under its name.</source>
        <translation>Le fichier est écrasé, vidé et conservé sous son nom.</translation>
    </message>
    <message>
        <source>The file is overwritten and removed.</source>
        <translation>Le fichier est écrasé et supprimé.</translation>
    </message>
    <message>
        <source>The files are overwritten and removed.</source>
        <translation>Les fichiers sont écrasés et supprimés.</translation>
    </message>
    <message>
        <source>The files are overwritten and emptied, and kept under their names.</source>
        <translation>Les fichiers sont écrasés, vidés et conservés sous leur nom.</translation>
    </message>
    <message>
        <source>%1 of them is overwritten and emptied, and kept under its name; the others are removed.</source>
        <translation>%1 d’entre eux est écrasé, vidé et conservé sous son nom&#xa0;; les autres sont supprimés.</translation>
    </message>
    <message>
        <source>%1 of them are overwritten and emptied, and kept under their names; the others are removed.</source>
        <translation>%1 d’entre eux sont écrasés, vidés et conservés sous leur nom&#xa0;; les autres sont supprimés.</translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation>Cette opération est irréversible.</translation>
    </message>
    <message>
        <source>%1 - Level: %2 - %3</source>
        <translation>%1 - Niveau&#xa0;: %2 - %3</translation>
    </message>
    <message>
        <source>wipe and keep</source>
        <translation>effacer et conserver</translation>
    </message>
    <message>
        <source>the level line %1 is not 0, 1 or 2</source>
        <translation>la ligne de niveau %1 n’est ni 0, ni 1, ni 2</translation>
    </message>
    <message>
        <source>the title holds a NUL byte</source>
        <translation>le titre contient un octet NUL</translation>
    </message>
    <message>
        <source>the path holds a NUL byte, so it would reach another file than it names</source>
        <translation>le chemin contient un octet NUL et atteindrait donc un autre fichier que celui qu’il nomme</translation>
    </message>
    <message>
        <source>Successfully Removed!</source>
        <translation>Supprimé avec succès&#xa0;!</translation>
    </message>
    <message>
        <source>Error: Aborted by user!</source>
        <translation>Erreur&#xa0;: interrompu par l’utilisateur&#xa0;!</translation>
    </message>
    <message>
        <source>Error: The file changed while it was being shredded!</source>
        <translation>Erreur&#xa0;: le fichier a changé pendant le déchiquetage&#xa0;!</translation>
    </message>
    <message>
        <source>Error: Verification failed - the disk does not hold what was written!</source>
        <translation>Erreur&#xa0;: échec de la vérification - le disque ne contient pas ce qui a été écrit&#xa0;!</translation>
    </message>
    <message>
        <source>Error: File is read-only!</source>
        <translation>Erreur&#xa0;: le fichier est en lecture seule&#xa0;!</translation>
    </message>
    <message>
        <source>Error: Permission denied!</source>
        <translation>Erreur&#xa0;: permission refusée&#xa0;!</translation>
    </message>
    <message>
        <source>Error: Not a regular file (link, folder or device)!</source>
        <translation>Erreur&#xa0;: ce n’est pas un fichier ordinaire (lien, dossier ou périphérique)&#xa0;!</translation>
    </message>
    <message>
        <source>Error: File name too long!</source>
        <translation>Erreur&#xa0;: nom de fichier trop long&#xa0;!</translation>
    </message>
    <message>
        <source>Error: Cannot open the file - %1!</source>
        <translation>Erreur&#xa0;: impossible d’ouvrir le fichier - %1&#xa0;!</translation>
    </message>
    <message>
        <source>Error: File does not exist or is in use by another program!</source>
        <translation>Erreur&#xa0;: le fichier n’existe pas ou est utilisé par un autre programme&#xa0;!</translation>
    </message>
    <message>
        <source>Error: The file was removed by another program during the shred!</source>
        <translation>Erreur&#xa0;: le fichier a été supprimé par un autre programme pendant le déchiquetage&#xa0;!</translation>
    </message>
    <message>
        <source>Error: The file was replaced by another file during the shred!</source>
        <translation>Erreur&#xa0;: le fichier a été remplacé par un autre pendant le déchiquetage&#xa0;!</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>Échec inattendu</translation>
    </message>
    <message>
        <source>Error: %1 - %2!</source>
        <translation>Erreur&#xa0;: %1 - %2&#xa0;!</translation>
    </message>
    <message>
        <source>Error: %1!</source>
        <translation>Erreur&#xa0;: %1&#xa0;!</translation>
    </message>
    <message>
        <source>Pass %1 of %2 – %3 %</source>
        <translation>Passe %1 sur %2 – %3&#xa0;%</translation>
    </message>
    <message>
        <source>Stopped after %2 of %1 pass: the file keeps its name and its full length, partly overwritten.</source>
        <translation>Arrêté après %2 passe sur %1&#xa0;: le fichier garde son nom et toute sa longueur, partiellement écrasé.</translation>
    </message>
    <message>
        <source>Stopped after %2 of %1 passes: the file keeps its name and its full length, partly overwritten.</source>
        <translation>Arrêté après %2 passes sur %1&#xa0;: le fichier garde son nom et toute sa longueur, partiellement écrasé.</translation>
    </message>
    <message>
        <source>%1 removed</source>
        <translation>%1 supprimé(s)</translation>
    </message>
    <message>
        <source>%1 wiped and kept</source>
        <translation>%1 effacé(s) et conservé(s)</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 en échec</translation>
    </message>
    <message>
        <source>%2 stopped after %3 of %1 pass (kept at full length, partly overwritten)</source>
        <translation>%2 arrêté après %3 passe sur %1 (conservé en entier, partiellement écrasé)</translation>
    </message>
    <message>
        <source>%2 stopped after %3 of %1 passes (kept at full length, partly overwritten)</source>
        <translation>%2 arrêté après %3 passes sur %1 (conservé en entier, partiellement écrasé)</translation>
    </message>
    <message>
        <source>%1 not started (untouched)</source>
        <translation>%1 non commencée(s) (intacte(s))</translation>
    </message>
    <message>
        <source>nothing shredded</source>
        <translation>rien de déchiqueté</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a device, FIFO or socket</source>
        <translation>un périphérique, une FIFO ou un socket</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>held open by another program</source>
        <translation>ouvert par un autre programme</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>not a regular file but %1</source>
        <translation>pas un fichier ordinaire mais %1</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nom de fichier trop long</translation>
    </message>
    <message>
        <source>removed by another program during the shred</source>
        <translation>supprimé par un autre programme pendant le déchiquetage</translation>
    </message>
    <message>
        <source>replaced by another file during the shred</source>
        <translation>remplacé par un autre fichier pendant le déchiquetage</translation>
    </message>
    <message>
        <source>its length changed during the shred</source>
        <translation>sa taille a changé pendant le déchiquetage</translation>
    </message>
    <message>
        <source>Aborted by user - %1</source>
        <translation>Interrompu par l’utilisateur - %1</translation>
    </message>
    <message>
        <source>File changed while being shredded - %1</source>
        <translation>Fichier modifié pendant le déchiquetage - %1</translation>
    </message>
    <message>
        <source>Verification failed - %1</source>
        <translation>Échec de la vérification - %1</translation>
    </message>
    <message>
        <source>File is read-only - %1</source>
        <translation>Fichier en lecture seule - %1</translation>
    </message>
    <message>
        <source>Permission denied - %1</source>
        <translation>Permission refusée - %1</translation>
    </message>
    <message>
        <source>Not a regular file - %1 - %2</source>
        <translation>Pas un fichier ordinaire - %1 - %2</translation>
    </message>
    <message>
        <source>File name too long - %1</source>
        <translation>Nom de fichier trop long - %1</translation>
    </message>
    <message>
        <source>File does not exist or is in use - %1</source>
        <translation>Fichier inexistant ou en cours d’utilisation - %1</translation>
    </message>
    <message>
        <source>Cannot open - %1</source>
        <translation>Impossible d’ouvrir - %1</translation>
    </message>
    <message>
        <source>Removed by another program during the shred - %1</source>
        <translation>Supprimé par un autre programme pendant le déchiquetage - %1</translation>
    </message>
    <message>
        <source>Replaced by another file during the shred - %1</source>
        <translation>Remplacé par un autre fichier pendant le déchiquetage - %1</translation>
    </message>
    <message>
        <source>Failed to shred - %1</source>
        <translation>Échec du déchiquetage - %1</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Échec de l’écriture</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Échec de la synchronisation</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>Échec de la vérification</translation>
    </message>
    <message>
        <source>Verify read failed</source>
        <translation>Échec de la relecture de vérification</translation>
    </message>
    <message>
        <source>Rename failed</source>
        <translation>Échec du renommage</translation>
    </message>
    <message>
        <source>Remove failed</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>The name now leads to another file</source>
        <translation>Le nom mène désormais à un autre fichier</translation>
    </message>
    <message>
        <source>Reading the file&apos;s status failed</source>
        <translation>Échec de la lecture de l’état du fichier</translation>
    </message>
    <message>
        <source>Resetting the file&apos;s attributes failed</source>
        <translation>Échec de la réinitialisation des attributs du fichier</translation>
    </message>
    <message>
        <source>Truncate failed</source>
        <translation>Échec du vidage du fichier</translation>
    </message>
    <message>
        <source>Close failed</source>
        <translation>Échec de la fermeture</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unexpected failure (%1)</source>
        <translation>Échec inattendu (%1)</translation>
    </message>
    <message>
        <source>The worker thread could not be started</source>
        <translation>Le thread de travail n’a pas pu être démarré</translation>
    </message>
</context>
<context>
    <name>SkinBitmaps</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Secure file shredder</source>
        <translation>Effacement sécurisé</translation>
    </message>
    <message>
        <source>Overwrite · Rename · Remove</source>
        <translation>Écraser · Renommer · Supprimer</translation>
    </message>
    <message>
        <source>© 2026 The Vanexa developers</source>
        <translation>© 2026 Les développeurs de Vanexa</translation>
    </message>
    <message>
        <source>Loading, please wait...</source>
        <translation>Chargement, veuillez patienter…</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>&amp;About Vanexa...</source>
        <translation>À &amp;propos de Vanexa…</translation>
    </message>
</context>
<context>
    <name>SweepConfirmation</name>
    <message>
        <source>Site History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Form Info</source>
        <translation>Formulaires</translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation>Cookies</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Niveau&#xa0;: %1</translation>
    </message>
    <message>
        <source>The history is cleaned inside its database (bookmarks are kept); the other trace files are overwritten and removed.</source>
        <translation>L’historique est nettoyé dans sa base de données (les marque-pages sont conservés)&#xa0;; les autres fichiers de traces sont écrasés et supprimés.</translation>
    </message>
    <message>
        <source>The trace files are overwritten and removed.</source>
        <translation>Les fichiers de traces sont écrasés et supprimés.</translation>
    </message>
    <message>
        <source>The job already in the queue runs too.</source>
        <translation>La tâche déjà dans la file d’attente est aussi exécutée.</translation>
    </message>
    <message>
        <source>The %1 jobs already in the queue run too.</source>
        <translation>Les %1 tâches déjà dans la file d’attente sont aussi exécutées.</translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation>Cette opération est irréversible.</translation>
    </message>
    <message>
        <source>Remove the browser traces (%1) of the profile %2?</source>
        <translation>Supprimer les traces de navigation (%1) du profil %2&#xa0;?</translation>
    </message>
    <message>
        <source>Remove the browser traces (%1) of %2 profiles: %3?</source>
        <translation>Supprimer les traces de navigation (%1) de %2 profils&#xa0;: %3&#xa0;?</translation>
    </message>
    <message>
        <source>Remove the %1 traces (%2) of the profile %3?</source>
        <translation>Supprimer les traces de %1 (%2) du profil %3&#xa0;?</translation>
    </message>
    <message>
        <source>Remove the %1 traces (%2) of %3 profiles: %4?</source>
        <translation>Supprimer les traces de %1 (%2) de %3 profils&#xa0;: %4&#xa0;?</translation>
    </message>
    <message>
        <source>No browser profile was found.</source>
        <translation>Aucun profil de navigateur n’a été trouvé.</translation>
    </message>
    <message>
        <source>No %1 profile was found.</source>
        <translation>Aucun profil %1 n’a été trouvé.</translation>
    </message>
    <message>
        <source>Run the job already in the queue? This cannot be undone.</source>
        <translation>Exécuter la tâche déjà dans la file d’attente&#xa0;? Cette opération est irréversible.</translation>
    </message>
    <message>
        <source>Run the %1 jobs already in the queue? This cannot be undone.</source>
        <translation>Exécuter les %1 tâches déjà dans la file d’attente&#xa0;? Cette opération est irréversible.</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Vanexa %1 is installed.</source>
        <translation>Vanexa %1 est installé.</translation>
    </message>
    <message>
        <source>Updates of Vanexa come with the updates of your system, through its package manager.</source>
        <translation>Les mises à jour de Vanexa arrivent avec celles de votre système, par son gestionnaire de paquets.</translation>
    </message>
    <message>
        <source>No software centre is installed: install updates with the package manager (for example &quot;sudo apt update &amp;&amp; sudo apt upgrade&quot;).</source>
        <translation>Aucune logithèque n’est installée&#xa0;: installez les mises à jour avec le gestionnaire de paquets (par exemple «&#xa0;sudo apt update &amp;&amp; sudo apt upgrade&#xa0;»).</translation>
    </message>
    <message>
        <source>The software centre shows whether a newer version is available.</source>
        <translation>La logithèque indique si une version plus récente est disponible.</translation>
    </message>
    <message>
        <source>Open Software Centre</source>
        <translation>Ouvrir la logithèque</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
